#pragma once

#include "platform/core/Ref.h"
#include "player/Crosshairs.h"

namespace zp {

class Image;

// The scatter weapons' crosshair: at each shot the circle swells to 1.5 and
// back to 1 in `jumpTime`; the side marks stay still.
class CircleCrosshairs : public Crosshairs {
public:
    static constexpr Ticks kTicks = Crosshairs::kTicks;  // the swell, with the base's flash and marks
    Ref<Image> circle;

    void FireAnimation(float value) override;

protected:
    void Update() override;

private:
    float circleTime_ = 0;  // length of the running swell; 0 when none
    float circleElapsed_ = 0;
};

}  // namespace zp
