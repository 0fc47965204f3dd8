/*
 * Waits once per enable, then explodes: effect and sound first, then a single sphere query whose
 * zombies each get Blast with the barrel's centre. Zombies that come into range afterwards are
 * untouched.
 */
#include "props/Molotov.h"

#include "platform/core/GameObject.h"
#include "presentation/SoundManager.h"
#include "props/PropManager.h"
#include "props/ZombieContacts.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void Molotov::Awake() {
    zombieMask_ = LayerMask::GetMask({"Zombie"});
    nearby_.reserve(256);
}

void Molotov::OnEnable() {
    LeavesIn(waitTime);
    StartCoroutine(Fuse());
}

Routine Molotov::Fuse() {
    co_await WaitSeconds(waitTime);
    // Read after the wait, so effect, query and Blast all share the place where the barrel stands
    // when it goes off.
    const Vector3 centre = gameObject()->position();
    PropManager::Instance->CreateBoomEffect(centre);
    SoundManager::Instance->PlayBoomBullet();
    Physics::OverlapSphere(centre, range, zombieMask_, nearby_);
    for (Collider* collider : nearby_) {
        if (Zombie* zombie = BodyZoneOwner(*collider)) zombie->Blast(centre);
    }
    co_await NextFrame();
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

}  // namespace zp
