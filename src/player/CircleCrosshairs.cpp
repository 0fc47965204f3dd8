#include "player/CircleCrosshairs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace zp {

namespace {
constexpr float kSwell = 1.5f;
}  // namespace

void CircleCrosshairs::FireAnimation(float) {
    StartCrossFlash();
    // Stepped per frame like the side marks, so steady fire allocates nothing.
    circleTime_ = jumpTime;
    circleElapsed_ = 0;
}

void CircleCrosshairs::Update() {
    Crosshairs::Update();
    if (circleTime_ <= 0 || !circle) return;
    circleElapsed_ += scene().time().deltaTime;
    const float t = std::min(circleElapsed_ / circleTime_, 1.0f);
    // Out in the first half, back in the second.
    const float scale = 1.0f + (kSwell - 1.0f) * (1.0f - std::abs(2.0f * t - 1.0f));
    circle->gameObject()->localScale({scale, scale, 1.0f});
    if (t >= 1.0f) circleTime_ = 0;
}

}  // namespace zp
