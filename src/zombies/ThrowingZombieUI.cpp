/*
 * Serves one life of one zombie: Follow records the owner and its life number, and each frame
 * Update checks both, handing the bar back once the owner is gone, inactive or on another life.
 */
#include "zombies/ThrowingZombieUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

float ThrowingZombieUI::AttackProgressBar() const { return progressbar ? progressbar->fillAmount() : 0.0f; }

void ThrowingZombieUI::AttackProgressBar(float value) {
    // The thrower's count can pass 1 on the step that starts a throw.
    if (Image* bar = progressbar.Get()) bar->fillAmount(std::clamp(value, 0.0f, 1.0f));
}

void ThrowingZombieUI::Follow(Zombie& owner) {
    zombie_ = &owner;
    life_ = owner.Life();
}

void ThrowingZombieUI::Show() { gameObject()->SetActive(true); }

void ThrowingZombieUI::Hide() {
    zombie_ = nullptr;
    if (ObjectPoolManager::Instance) ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

void ThrowingZombieUI::Update() {
    // A later life of the same pooled zombie brings a bar of its own.
    Zombie* owner = zombie_.Get();
    if (!owner || !owner->gameObject()->activeInHierarchy() || owner->Life() != life_) Hide();
}

}  // namespace zp
