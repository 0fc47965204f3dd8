/*
 * Sets the first zombie that enters alight and recycles itself; lit_ turns later arrivals away
 * until OnEnable clears it.
 */
#include "props/Bonfire.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

void Bonfire::OnEffectEnter(Zombie& zombie) {
    if (lit_) return;
    lit_ = true;
    zombie.FireZombie();
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

}  // namespace zp
