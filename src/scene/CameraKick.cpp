/*
 * Tips the camera's drawn pitch by a fading amount: the static Kick loads strength and time into
 * the one active instance, and Update spends them frame by frame.
 */
#include "scene/CameraKick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace zp {
namespace {

CameraKick* active = nullptr;

}  // namespace

void CameraKick::Kick(float degrees) {
    if (!active) return;
    active->strength_ = active->left_ > 0 ? std::max(active->strength_, degrees) : degrees;
    active->left_ = kSeconds;
}

void CameraKick::OnEnable() { active = this; }

void CameraKick::OnDisable() {
    if (active == this) active = nullptr;
    // Update no longer runs once disabled, so a tilt left here would stay.
    if (auto* camera = gameObject()->GetComponent<Camera>()) camera->kickPitch = 0;
}

void CameraKick::Update() {
    auto* camera = gameObject()->GetComponent<Camera>();
    if (!camera) return;
    left_ = std::max(0.0f, left_ - scene().time().unscaledDeltaTime);
    const float u = left_ / kSeconds;  // 1 at the kick, 0 settled
    // Squared, so it falls fastest at first: 4 degrees are down to 1 at half time.
    camera->kickPitch = strength_ * u * u;
}

}  // namespace zp
