/*
 * Puts zombies into the swamp state when their body zone enters, teleporters excepted, while a
 * coroutine restarted at each enable waits out the duration and recycles the object.
 */
#include "props/WetlandBullet.h"

#include "platform/core/GameObject.h"
#include "props/ZombieContacts.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void WetlandBullet::OnEnable() {
    LeavesIn(duraction);
    StartCoroutine(Life());
}

Routine WetlandBullet::Life() {
    co_await WaitSeconds(duraction);
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

void WetlandBullet::OnTriggerEnter(Collider& other) {
    Zombie* zombie = BodyZoneOwner(other);
    if (zombie && !IsTeleporter(*zombie)) zombie->WetlandState();
}

}  // namespace zp
