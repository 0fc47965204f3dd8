/*
 * Tweens the local height by a signed offset; the end of the tween schedules the delayed recycle.
 */
#include "presentation/ImageMoveYAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr float kRecycleDelay = 0.2f;
}  // namespace

void ImageMoveYAnimation::ShowAnimation(int Yvalue, float duration) {
    GameObject* object = gameObject();
    // The target is relative to the height at the call: from y 50, a `Yvalue` of 100 ends at 150.
    const float to = object->localPosition().y + static_cast<float>(Yvalue);
    Ref<ImageMoveYAnimation> self(this);
    // The callback holds a Ref and checks it, so a component gone by then is skipped.
    Tweens::DOLocalMoveY(object, to, duration).OnComplete([self] {
        if (ImageMoveYAnimation* animation = self.Get()) animation->OnEndMove();
    });
}

void ImageMoveYAnimation::OnEndMove() { ObjectPoolManager::Instance->DelayedRecycle(gameObject(), kRecycleDelay); }

}  // namespace zp
