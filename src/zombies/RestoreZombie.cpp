#include "zombies/RestoreZombie.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace zp {

void RestoreZombie::InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) {
    Zombie::InitZombie(zombieConfig, HPAddition, hurtAddition);
    StartCoroutine(RestoreHP());
}

Routine RestoreZombie::RestoreHP() {
    const float allFPS = restoreTime / Time::fixedDeltaTime;  // physics steps from 0 to full
    PlayEffect();
    for (;;) {
        co_await NextPhysicsStep();
        if (CurHP() >= TotalHP()) continue;
        ShowHP();
        const int share = static_cast<int>(static_cast<float>(TotalHP()) / allFPS);
        // Not capped: the last step may lift it a little over full.
        CurHP(CurHP() + (share == 0 ? 1 : share));
        // The bar was shown before this step's heal; the heal that makes it
        // full is the last change, and the bar hides within 2 s after it.
        if (CurHP() >= TotalHP()) lastHP = CurHP();
        // The pulse comes again for as long as it heals.
        for (const Ref<ParticleSystem>& system : particleSystems) {
            ParticleSystem* p = system.Get();
            if (p && !p->isPlaying()) p->Play();
        }
    }
}

void RestoreZombie::PlayEffect() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (ParticleSystem* p = system.Get()) p->Play();
    }
}

void RestoreZombie::StopEffect() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (ParticleSystem* p = system.Get()) p->Stop();
    }
}

void RestoreZombie::OnDeath() {
    Zombie::OnDeath();
    StopAllCoroutines();
}

void RestoreZombie::OnDisable() {
    StopAllCoroutines();
    Zombie::OnDisable();
}

void RestoreZombie::NormalMode() {
    Zombie::NormalMode();
    if (medicineBox) medicineBox->SetActive(true);
    if (restoreEffect) restoreEffect->SetActive(true);
}

void RestoreZombie::CloakingBuffMode() {
    Zombie::CloakingBuffMode();
    if (medicineBox) medicineBox->SetActive(false);
    if (restoreEffect) restoreEffect->SetActive(false);
}

}  // namespace zp
