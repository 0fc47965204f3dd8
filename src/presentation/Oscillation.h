#pragma once

#include "platform/core/Component.h"

namespace zp {

// The shared beat of the bobbing and breathing animations: from their first
// frame on, one step per physics step, endlessly. The direction starts as
// decreasing and flips every `frequency` seconds (read once, at the start);
// each step moves by step length × `speed` in the current direction.
class Oscillation : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;
    float frequency = 1.0f;  // s, half the period
    float speed = 1.0f;      // units per second

protected:
    void Start() override;
    void FixedUpdate() override;
    // Moves the object by `delta` (negative while decreasing).
    virtual void Apply(float delta) = 0;

private:
    bool started_ = false;
    bool increasing_ = false;
    float timer_ = 0;
    float period_ = 0;
};

}  // namespace zp
