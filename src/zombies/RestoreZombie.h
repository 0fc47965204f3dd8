#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/Zombie.h"

namespace zp {

class GameObject;
class ParticleSystem;

// Heals itself all its life, from 0 to full in restoreTime seconds.
class RestoreZombie : public Zombie {
public:
    float restoreTime = 4.0f;  // s from 0 to full
    Ref<GameObject> medicineBox;
    Ref<GameObject> restoreEffect;
    std::vector<Ref<ParticleSystem>> particleSystems;  // the healing pulse

    void InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) override;
    Routine RestoreHP();
    void PlayEffect();
    void StopEffect();
    void OnDeath() override;
    void NormalMode() override;
    void CloakingBuffMode() override;

protected:
    void OnDisable() override;
};

}  // namespace zp
