/*
 * Flies an object to a screen anchor in two tweened legs, then runs the caller's action and
 * recycles the object. StartMove builds the sequence, whose completion calls EndMove; disabling
 * the object kills the sequence first.
 */
#include "presentation/MoveAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr float kRise = 13.0f;
constexpr float kRiseTime = 1.0f;
constexpr float kFlightTime = 1.2f;
constexpr float kDepth = 20.0f;  // along the camera's ray through the panel

// Without a camera the result is the world origin.
Vector3 PanelPoint(const GameObject* anchor) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    Vector2 screen = kCanvasSize / 2;
    if (anchor) {
        if (auto* rect = anchor->GetComponent<RectTransform>()) screen = rect->ScreenPosition();
    }
    return ScreenProjection::Of(*camera).ScreenPointToRay(screen).GetPoint(kDepth);
}
}  // namespace

void MoveAnimation::StartMove(const GameObject* anchor, Action action) {
    GameObject* object = gameObject();
    // Fixed at the start: a camera or anchor that moves during the 2.2 s flight does not change
    // the target.
    const Vector3 target = PanelPoint(anchor);
    Ref<MoveAnimation> self(this);
    // A restart drops the earlier flight, so two sequences never pull at the object together.
    flight_.Kill();
    flight_ = Tweens::NewSequence();
    flight_.Append(Tweens::DOLocalMoveY(object, object->localPosition().y + kRise, kRiseTime));
    flight_.Append(Tweens::DOMove(object, target, kFlightTime).SetEase(Ease::Linear));
    // Holds a Ref, not a bare pointer, and checks it on arrival.
    flight_.OnComplete([self, action = std::move(action)] {
        if (MoveAnimation* animation = self.Get()) animation->EndMove(action);
    });
}

void MoveAnimation::OnDisable() {
    flight_.Kill();
    flight_ = {};
}

void MoveAnimation::EndMove(const Action& action) {
    Log::Debug("EndMove");
    // The action runs while the object is still out of the pool.
    if (action) action();
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

}  // namespace zp
