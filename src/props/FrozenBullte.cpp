/*
 * Runs one coroutine per use: wait a frame, query the sphere once, freeze what it found, linger,
 * recycle. Zombies that come into reach during the afterglow are not frozen.
 */
#include "props/FrozenBullte.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "props/ZombieContacts.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void FrozenBullte::Awake() {
    zombieMask_ = LayerMask::GetMask({"Zombie"});
    nearby_.reserve(512);
}

void FrozenBullte::OnEnable() {
    LeavesIn(Time::fixedDeltaTime + kAfterglow);
    StartCoroutine(Burst());
}

Routine FrozenBullte::Burst() {
    // PropManager positions the object only after taking it from the pool, so by the next frame
    // the query uses the final place.
    co_await NextFrame();
    Physics::OverlapSphere(gameObject()->position(), kReach, zombieMask_, nearby_);
    for (Collider* collider : nearby_) {
        Zombie* zombie = BodyZoneOwner(*collider);
        if (!zombie || IsTeleporter(*zombie)) continue;
        zombie->Frozen();
        zombie->DelayPlay(frozenTime);
    }
    // Replaces the estimate made in OnEnable now that the burst has happened, so TimeLeft matches
    // the wait below.
    LeavesIn(kAfterglow);
    co_await WaitSeconds(kAfterglow);
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

}  // namespace zp
