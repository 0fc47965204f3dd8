/*
 * Electrocutes each zombie passed to OnEffectEnter until the timer started in OnEnable recycles
 * the grid. Unlike Bonfire it keeps no flag, so one grid can hit many.
 */
#include "props/PowerGridBullet.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void PowerGridBullet::OnEnable() {
    LeavesIn(duarution);
    StartCoroutine(Life());
}

Routine PowerGridBullet::Life() {
    co_await WaitSeconds(duarution);
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

void PowerGridBullet::OnEffectEnter(Zombie& zombie) { zombie.PowerGrid(); }

}  // namespace zp
