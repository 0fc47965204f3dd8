#include "props/BlackHoleBullet.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {
constexpr std::size_t kExpectedCatch = 256;
}  // namespace

void BlackHoleBullet::Awake() {
    zombieMask_ = LayerMask::GetMask({"Zombie"});
    zombies.reserve(kExpectedCatch);
    nearby_.reserve(kExpectedCatch * 2);
}

void BlackHoleBullet::OnEnable() {
    zombies.clear();
    LeavesIn(duration);
    StartCoroutine(Life());
}

Routine BlackHoleBullet::Life() {
    co_await WaitSeconds(duration);
    // Spent: back to the pool (which also deactivates it), so the next hole
    // is this copy again rather than a new one.
    zombies.clear();
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

void BlackHoleBullet::Update() {
    // A paused game holds the field: the pull is per frame, not per game second.
    if (scene().time().deltaTime <= 0.0f) return;
    Catch();
    Pull();
}

void BlackHoleBullet::Catch() {
    Physics::OverlapSphere(gameObject()->position(), kReach, zombieMask_, nearby_);
    for (Collider* collider : nearby_) {
        Zombie* zombie = BodyZoneOwner(*collider);
        if (!zombie || IsTeleporter(*zombie)) continue;
        const bool caught =
            std::any_of(zombies.begin(), zombies.end(), [zombie](const CaughtZombie& c) { return c.Is(*zombie); });
        if (!caught) zombies.emplace_back(*zombie);
    }
}

void BlackHoleBullet::Pull() {
    const Vector3 hole = gameObject()->position();
    const Vector3 axis = gameObject()->up();
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The dead and those the pool handed out again are let go.
    std::erase_if(zombies, [](const CaughtZombie& c) { return c.Get() == nullptr; });
    for (const CaughtZombie& caught : zombies) {
        GameObject* object = caught.Get()->gameObject();
        // About the hole, as a turn of the whole zombie about the hole's up axis...
        object->position(hole + turn * (object->position() - hole));
        object->rotation(turn * object->rotation());
        // ...then straight in.
        const Vector3 towards = object->position() - hole;
        if (towards.Magnitude() > 1e-4f) object->position(object->position() - towards.Normalized() * insideTrackSpeed);
    }
}

void BlackHoleBullet::OnTriggerEnter(Collider& other) {
    Zombie* zombie = ZoneOwner(other);
    if (!zombie) return;
    std::erase_if(zombies, [zombie](const CaughtZombie& c) { return c.Is(*zombie); });
    zombie->CurHP(0);
}

}  // namespace zp
