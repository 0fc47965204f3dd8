#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace zp {

// A parabolic throw that starts when the object is enabled: the curves,
// sampled at twice the time since then, give the horizontal progress and
// the height; when the height curve reads exactly 0 the throw has landed,
// `endAnimator` is raised and the object goes back to the pool.
class ParabolicAnimation : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    // Height factor over time: exactly 0 at and after its end, non-zero before.
    AnimationCurve yAnimationCurve;
    AnimationCurve xAnimationCurve;  // horizontal progress factor over time
    Vector3 endPoint;                // landing offset (x, z) and height offset (y) from the start
    float maxHight = 1.0f;           // height scale of the arc
    Vector3 startPoint;              // local position when enabled
    float time = 0;                  // s since enabled
    float startTime = 0;             // game time when enabled
    Event<ParabolicAnimation> endAnimator;

    // Activates the object: the throw starts.
    void Play();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace zp
