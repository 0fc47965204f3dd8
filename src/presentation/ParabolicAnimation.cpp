/*
 * Computes the position afresh each frame from the elapsed time and the start point recorded in
 * OnEnable, so no error builds up from frame to frame.
 */
#include "presentation/ParabolicAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void ParabolicAnimation::Play() { gameObject()->SetActive(true); }

void ParabolicAnimation::OnEnable() {
    startTime = static_cast<float>(scene().time().time);
    startPoint = gameObject()->localPosition();
    time = 0;
}

void ParabolicAnimation::Update() {
    time = static_cast<float>(scene().time().time) - startTime;
    const float u = 2.0f * time;
    const float height = yAnimationCurve.Evaluate(u);
    if (height == 0.0f) {
        // Listeners are told before the object is recycled, and the landing frame no longer moves
        // it.
        endAnimator.Raise();
        ObjectPoolManager::Instance->RecycleZombie(gameObject());
        return;
    }
    const float progress = xAnimationCurve.Evaluate(u);
    // `endPoint.y` counts in full from the first frame, not scaled by progress: start 1, offset 2,
    // `maxHight` 3 and height 0.5 give y 4.5.
    gameObject()->localPosition({startPoint.x + endPoint.x * progress, startPoint.y + endPoint.y + maxHight * height,
                                 startPoint.z + endPoint.z * progress});
}

}  // namespace zp
