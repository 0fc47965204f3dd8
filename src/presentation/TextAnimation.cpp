/*
 * Runs a chain of three scale tweens beside one sideways jump. Each scale tween starts the next on
 * completion, and the last one recycles the object. The stages take 0.2, 0.3 and 0.5 s, together
 * the jump's 1 s, so a change to one time needs the other to follow.
 */
#include "presentation/TextAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/ui/Text.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr float kHopUp = 100.0f;
constexpr float kJumpHeight = 150.0f;
constexpr float kJumpTime = 1.0f;
}  // namespace

void TextAnimation::Show(const std::string& str, bool isHeadShot) {
    GameObject* object = gameObject();
    if (text) {
        text->font = isHeadShot ? headshot : normal;
        text->text = str;
    }
    // A reused copy still has the small scale of its last shrink, so the pop starts from zero
    // explicitly.
    object->localScale(Vector3::Zero());
    const float r = Random::Range(0.0f, 1.0f);
    const int k = Random::Range(20, 30);
    Ref<TextAnimation> self(this);
    Tweens::DOScale(object, 2.0f, 0.2f).OnComplete([self] {
        if (TextAnimation* animation = self.Get()) animation->EndMagnify();
    });
    // One draw picks the side, the other the distance: k 25 gives +25 for r 0.3 and -25 for r 0.7.
    const float side = static_cast<float>(r < 0.5f ? k : -k);
    // The landing point is relative to the current position, so the caller places the object
    // before Show.
    Tweens::DOLocalJump(object, object->localPosition() + Vector3(side, kHopUp, 0), kJumpHeight, 1, kJumpTime);
}

void TextAnimation::EndMagnify() {
    GameObject* object = gameObject();
    Ref<TextAnimation> self(this);
    Tweens::DOScale(object, 0.6f, 0.3f).OnComplete([self] {
        TextAnimation* animation = self.Get();
        if (!animation) return;
        Tweens::DOScale(animation->gameObject(), 0.2f, 0.5f).OnComplete([self] {
            if (TextAnimation* last = self.Get()) last->OnAnimationComplete();
        });
    });
}

void TextAnimation::OnAnimationComplete() { ObjectPoolManager::Instance->RecycleZombie(gameObject()); }

}  // namespace zp
