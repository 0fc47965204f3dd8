/*
 * Moves a thrown bottle in fixed steps and spins it once per frame. The two classes share no
 * state: GasBomb changes only the position, GasBombAction only the local rotation.
 */
#include "props/GasBomb.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void GasBomb::OnEnable() {
    Camera* camera = Camera::Main();
    // Without a main camera tagert is null, and FixedUpdate leaves the bomb where it is.
    tagert = camera ? camera->gameObject() : nullptr;
}

void GasBomb::FixedUpdate() {
    GameObject* target = tagert.Get();
    if (!target) return;
    GameObject* bomb = gameObject();
    const Vector3 to = target->position() - bomb->position();
    // A near-zero vector has no usable direction to normalise, so the bomb stays put.
    if (to.Magnitude() < 1e-4f) return;
    // A step along the bomb's own axes, as a translation in its own space.
    const Vector3 step = to.Normalized() * (Time::fixedDeltaTime * speed);
    bomb->position(bomb->position() + bomb->TransformDirection(step));
}

void GasBomb::Hide() { ObjectPoolManager::Instance->RecycleZombie(gameObject()); }

void GasBombAction::Update() {
    GameObject* bottle = gameObject();
    // At the default speed of 12 degrees a full turn takes 30 frames, so the spin follows the
    // frame rate.
    bottle->localRotation(bottle->localRotation() * Quaternion::Euler({-speed, 0.0f, 0.0f}));
}

}  // namespace zp
