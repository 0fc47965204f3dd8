#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/Zombie.h"

namespace zp {

class GameObject;
class ThrowingZombieUI;

// Throws a gas bomb at the player every attackCD seconds: it walks until its
// first throw, then stands where it is and throws until it dies (a later
// Walk sets it walking again until its next throw). The count follows
// physics steps, so a pause holds it.
class ThrowingZombie : public Zombie {
public:
    static constexpr float kThrowDelay = 0.45f;  // s from the swing to the bomb leaving the hand
    static constexpr float kBarAboveHead = 5.0f;  // world units over the head zone

    float attackCD = 4.0f;             // s between two throws
    Ref<GameObject> gasbomb;           // the bomb in the hand during a throw; where thrown bombs start
    Ref<ThrowingZombieUI> zombieUI;    // the attack bar, if created

    Routine ZombieInit();
    Routine StartAttack();
    void OnAttack();
    void ZombieUIInit();
    Routine UIFollowZombie();

    // Progress towards the next throw, 0..1.
    float ThrowProgress() const { return sum_; }
    int Throws() const { return throws_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float sum_ = 0;
    int throws_ = 0;  // this life's
};

}  // namespace zp
