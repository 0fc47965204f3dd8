#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/TriggerEvents.h"
#include "props/FieldEffect.h"
#include "props/ZombieContacts.h"

namespace zp {

// The fence across the road: every living zombie that walks into it (the
// teleporting kind excepted) stops where it is, keeping its animation, for
// `duraction` s; then all it holds walk on together.
class FenceBullet : public Component, public ITriggerHandler, public FieldEffect {
public:
    static constexpr Ticks kTicks = Ticks::Update;

    std::vector<CaughtZombie> zombies;  // held
    float duraction = 6.0f;             // s

    const char* Kind() const override { return "fence"; }
    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Life();
};

}  // namespace zp
