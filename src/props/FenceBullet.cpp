/*
 * Holds zombies from the moment they touch the fence until its single timer runs out.
 * OnTriggerEnter pauses and records them, Update drops records that no longer resolve, and Life
 * releases the rest before recycling the object. With the default 6 s, a zombie arriving after 4 s
 * is held for 2.
 */
#include "props/FenceBullet.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void FenceBullet::Awake() { zombies.reserve(256); }

void FenceBullet::OnEnable() {
    zombies.clear();
    LeavesIn(duraction);
    StartCoroutine(Life());
}

void FenceBullet::OnDisable() { zombies.clear(); }

Routine FenceBullet::Life() {
    co_await WaitSeconds(duraction);
    // The release comes before recycling: once OnDisable has cleared the list, nothing here could
    // tell these zombies to walk on.
    for (const CaughtZombie& held : zombies) {
        if (Zombie* zombie = held.Get()) zombie->PlayMove();
    }
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

void FenceBullet::OnTriggerEnter(Collider& other) {
    Zombie* zombie = BodyZoneOwner(other);
    if (!zombie || IsTeleporter(*zombie) || zombie->CurHP() <= 0) return;
    zombie->PauseMove();
    // A zombie that enters again is paused again but recorded once, so Life calls PlayMove once
    // for it.
    if (std::none_of(zombies.begin(), zombies.end(), [zombie](const CaughtZombie& c) { return c.Is(*zombie); })) {
        zombies.emplace_back(*zombie);
    }
}

void FenceBullet::Update() {
    // The dead (and copies the pool handed out again) are let go.
    std::erase_if(zombies, [](const CaughtZombie& c) { return c.Get() == nullptr; });
}

}  // namespace zp
