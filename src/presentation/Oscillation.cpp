/*
 * Turns physics steps into signed moves for Apply, which the derived class carries out.
 */
#include "presentation/Oscillation.h"

#include "platform/core/Time.h"

namespace zp {

void Oscillation::Start() {
    started_ = true;
    increasing_ = false;
    timer_ = 0;
    period_ = frequency;
}

void Oscillation::FixedUpdate() {
    if (!started_) return;
    const float step = Time::fixedDeltaTime;
    timer_ += step;
    if (timer_ >= period_) {
        increasing_ = !increasing_;
        // The excess is dropped: with 0.02 s steps and a 0.05 s period, the direction flips on
        // every third step.
        timer_ = 0;
    }
    const float d = step * speed;
    Apply(increasing_ ? d : -d);
}

}  // namespace zp
