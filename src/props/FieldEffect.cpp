/*
 * Stores an absolute end time on the game clock, so TimeLeft needs no per-frame countdown.
 */
#include "props/FieldEffect.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace zp {

float FieldEffect::TimeLeft() const { return static_cast<float>(std::max(0.0, endTime_ - Time::Get().time)); }

void FieldEffect::LeavesIn(float seconds) { endTime_ = Time::Get().time + static_cast<double>(seconds); }

}  // namespace zp
