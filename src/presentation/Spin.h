#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

// Turns its object about one of its own axes at a steady rate of game time:
// the swirl of the black hole, the spin of a pick-up.
class Spin : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    Vector3 axis = Vector3::Up();  // local
    float degreesPerSecond = 90.0f;

protected:
    void Update() override;
};

}  // namespace zp
