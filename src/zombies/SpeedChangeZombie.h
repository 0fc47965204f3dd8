#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/Zombie.h"

namespace zp {

class GameObject;

// Crawls, then after waitTime seconds breaks into a run at 30 times its
// speed and keeps running for the rest of its life.
class SpeedChangeZombie : public Zombie {
public:
    static constexpr float kRunFactor = 30.0f;

    float waitTime = 5.0f;  // s from InitZombie to the run
    Ref<GameObject> addSpeedEffect;  // its trail: shown with the ordinary look, trailing once it runs

    void InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) override;
    Routine StartMove();
    void NormalMode() override;
    void CloakingBuffMode() override;
    bool Running() const { return running_; }

protected:
    void OnDisable() override;

private:
    void Trail(bool on);
    bool running_ = false;
};

}  // namespace zp
