/*
 * Raises endMoveEvent kFlightTime after being enabled; disabling it earlier cancels the timer and
 * drops all listeners.
 */
#include "economy/CoinEffect.h"

#include "platform/core/GameObject.h"

namespace zp {

void CoinEffect::OnEnable() {
    flight_ = Tweens::DelayedCall(kFlightTime, [this] { OnMoveEnd(); }).SetTarget(Ref<GameObject>(gameObject()));
}

void CoinEffect::OnDisable() {
    flight_.Kill();
    flight_ = {};
    endMoveEvent.RemoveAll();
}

}  // namespace zp
