#include "zombies/SpeedChangeZombie.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"

namespace zp {

void SpeedChangeZombie::InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) {
    Zombie::InitZombie(zombieConfig, HPAddition, hurtAddition);
    running_ = false;
    Trail(false);
    SetActionType(ActionType::Idle);
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
    StartCoroutine(StartMove());
}

Routine SpeedChangeZombie::StartMove() {
    co_await WaitSeconds(waitTime);
    // The run becomes its walking speed: a later walk order, a thaw, the end
    // of a swamp or of an aura all set moveSpeed, and none of them puts it
    // back to its crawl.
    moveSpeed *= kRunFactor;
    running_ = true;
    SetActionType(ActionType::Run);
    if (NavMeshAgent* a = agent.Get()) a->speed(moveSpeed);
    Trail(true);
}

void SpeedChangeZombie::Trail(bool on) {
    GameObject* effect = addSpeedEffect.Get();
    if (!effect) return;
    if (auto* particles = effect->GetComponentInChildren<ParticleSystem>(true)) {
        if (on) {
            particles->Play();
        } else {
            particles->Stop(true, true);
        }
    }
}

void SpeedChangeZombie::OnDisable() {
    Zombie::OnDisable();
    StopAllCoroutines();
    running_ = false;
    Trail(false);
}

void SpeedChangeZombie::NormalMode() {
    Zombie::NormalMode();
    if (addSpeedEffect) addSpeedEffect->SetActive(true);
}

void SpeedChangeZombie::CloakingBuffMode() {
    Zombie::CloakingBuffMode();
    if (addSpeedEffect) addSpeedEffect->SetActive(false);
}

}  // namespace zp
