/*
 * Splits elapsed time among kinds of work: at each switch, the time since the last one goes to the
 * kind current until then.
 */
#include "platform/core/CostMeter.h"

namespace zp {

void CostMeter::Start() {
    totals_.fill(0.0);
    current_ = Game;
    since_ = Clock::now();
    running_ = true;
}

void CostMeter::Stop() {
    if (!running_) return;
    Charge(Clock::now());
    running_ = false;
}

void CostMeter::Charge(Clock::time_point now) {
    totals_[current_] += std::chrono::duration<double>(now - since_).count();
    since_ = now;
}

void CostMeter::Scope::Enter(Kind kind) {
    // Charge before switching, or the outer kind's time would go to the new one.
    Charge(Clock::now());
    outer_ = current_;
    current_ = kind;
    entered_ = true;
}

void CostMeter::Leave(Kind outer) {
    // Stopped inside the scope: nothing more to charge.
    if (!running_) return;
    Charge(Clock::now());
    current_ = outer;
}

}  // namespace zp
