#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "props/FieldEffect.h"

namespace zp {

// The freeze burst: one frame after it appears it freezes, once, every zombie
// whose body zone reaches into 10 units of it (the teleporting kind
// excepted) for `frozenTime` s, and a second later it goes back to the pool.
class FrozenBullte : public Component, public FieldEffect {
public:
    static constexpr float kReach = 10.0f;
    static constexpr float kAfterglow = 1.0f;  // s the burst stays after it froze

    float frozenTime = 4.0f;  // s

    const char* Kind() const override { return "frozen"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine Burst();

    LayerMask zombieMask_;
    std::vector<Collider*> nearby_;
};

}  // namespace zp
