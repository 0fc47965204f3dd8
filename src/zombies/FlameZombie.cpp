#include "zombies/FlameZombie.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void FlameZombie::OnEnable() {
    Zombie::OnEnable();
    // Each life decides anew whether it reached the post.
    isOver = false;
}

void FlameZombie::OnDeath() {
    Zombie::OnDeath();
    if (isOver) return;
    // Where the death sequence left it (shifted back with its burst).
    if (GameObject* bonfire = ObjectPoolManager::Instance->GetBonfire()) bonfire->position(gameObject()->position());
}

void FlameZombie::NormalMode() {
    Zombie::NormalMode();
    if (flameBodyEffect) flameBodyEffect->SetActive(true);
    if (flameHeadEffect) flameHeadEffect->SetActive(true);
}

void FlameZombie::CloakingBuffMode() {
    Zombie::CloakingBuffMode();
    if (flameBodyEffect) flameBodyEffect->SetActive(false);
    if (flameHeadEffect) flameHeadEffect->SetActive(false);
}

}  // namespace zp
