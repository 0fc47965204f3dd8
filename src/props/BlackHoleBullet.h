#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerEvents.h"
#include "props/FieldEffect.h"
#include "props/ZombieContacts.h"

namespace zp {

// The black hole on the field: every frame it catches the zombies within
// 10 units (the teleporting kind excepted) and draws them in a spiral
// towards itself; whoever touches it dies, the teleporting kind too. It
// lasts `duration` s of game time.
class BlackHoleBullet : public Component, public ITriggerHandler, public FieldEffect {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    static constexpr float kReach = 10.0f;

    float duration = 6.0f;          // s
    float angle = 1.5f;             // degrees each caught zombie turns about the hole per frame
    float insideTrackSpeed = 0.07f; // units each caught zombie is drawn in per frame
    std::vector<CaughtZombie> zombies;  // caught so far

    const char* Kind() const override { return "blackHole"; }
    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine Life();
    void Catch();
    void Pull();

    LayerMask zombieMask_;
    std::vector<Collider*> nearby_;  // scratch of the per-frame query
};

}  // namespace zp
