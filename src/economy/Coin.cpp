#include "economy/Coin.h"

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"

namespace zp {

void Coin::OnEnable() {
    coinImage = scene().Find("Canvas/ImagePoint");
    flying_ = false;
    StartCoroutine(FlightTimer());
}

void Coin::OnDisable() {
    endMoveEvent.RemoveAll();
    scaleTween_.Kill();
    moveTween_.Kill();
    scaleTween_ = {};
    moveTween_ = {};
    flying_ = false;
}

Routine Coin::FlightTimer() {
    co_await WaitSeconds(delayedTime);
    MoveTo2D();
}

Vector3 Coin::CounterPoint() const {
    const Camera* camera = Camera::Main();
    if (!camera) return gameObject()->position();
    // Without a counter on the screen the coin flies to the screen's middle.
    Vector2 screen = kCanvasSize / 2;
    if (GameObject* icon = coinImage.Get()) {
        if (auto* rect = icon->GetComponent<RectTransform>()) screen = rect->ScreenPosition();
    }
    return ScreenProjection::Of(*camera).ScreenPointToRay(screen).GetPoint(kDepth);
}

void Coin::MoveTo2D() {
    // One flight a coin: a second shot or the timer after a shot changes
    // nothing, so the coin pays once.
    if (flying_) return;
    flying_ = true;
    position = CounterPoint();
    GameObject* self = gameObject();
    scaleTween_ = Tweens::DOScale(self, endScale, kFlightTime);
    Ref<Coin> handle(this);
    moveTween_ = Tweens::DOMove(self, position, kFlightTime).OnComplete([handle] {
        if (Coin* coin = handle.Get()) coin->OnMoveEnd();
    });
}

void Coin::OnMoveEnd() {
    if (UIManager* ui = UIManager::Instance) ui->PlayCoinEffect();
    endMoveEvent.Raise();
}

}  // namespace zp
