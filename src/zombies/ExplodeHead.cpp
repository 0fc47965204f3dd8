/*
 * Scales the number up in a tween and snaps it back to zero when the tween completes.
 */
#include "zombies/ExplodeHead.h"

#include <string>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace zp {

void ExplodeHead::OnDestroy() {
    // The completion callback holds this object's address, so the tween must not outlive it.
    tweer.Kill();
}

void ExplodeHead::PlayAnimation(int coins) {
    // Stops a running pop-in first, so its completion cannot hide the new number early.
    tweer.Kill();
    if (Text* text = number.Get()) text->text = "X" + std::to_string(coins);
    GameObject* self = gameObject();
    tweer = Tweens::NewSequence();
    tweer.Append(Tweens::DOScale(self, Vector3::One(), animationDuration).SetEase(Ease::OutBack));
    tweer.SetTarget(Ref<GameObject>(self)).OnComplete([this] { OnAniamtionEnd(); });
}

void ExplodeHead::OnAniamtionEnd() { gameObject()->localScale(Vector3::Zero()); }

}  // namespace zp
