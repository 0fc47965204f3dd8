/*
 * Ties the shield to the zombie's life: enabling shows it with its normal look, InitZombie gives
 * it its hits, and cloaking hides it until the ordinary look returns.
 */
#include "zombies/ShieldZombie.h"

#include "platform/core/GameObject.h"
#include "props/Shield.h"

namespace zp {

void ShieldZombie::OnEnable() {
    Zombie::OnEnable();
    if (Shield* s = shield.Get()) {
        s->gameObject()->SetActive(true);
        s->ShowNomarl();
    }
}

void ShieldZombie::InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) {
    Zombie::InitZombie(zombieConfig, HPAddition, hurtAddition);
    // A zombie from the pool may come back with its shield spent.
    if (Shield* s = shield.Get()) s->hp = kShieldHits;
}

void ShieldZombie::NormalMode() {
    Zombie::NormalMode();
    // A broken shield stays broken when the ordinary look comes back.
    if (Shield* s = shield.Get(); s && s->HP() > 0) s->gameObject()->SetActive(true);
}

void ShieldZombie::CloakingBuffMode() {
    Zombie::CloakingBuffMode();
    if (Shield* s = shield.Get()) s->gameObject()->SetActive(false);
}

}  // namespace zp
