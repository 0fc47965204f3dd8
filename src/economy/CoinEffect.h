#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Tween.h"

namespace zp {

// The coin a head-shot kill drops; it flies to the coin counter and raises
// endMoveEvent when it arrives. Taken from the pool as "CoinEffect".
class CoinEffect : public Component {
public:
    static constexpr float kFlightTime = 0.6f;

    Event<CoinEffect> endMoveEvent;

    void OnMoveEnd() { endMoveEvent.Raise(); }

protected:
    void OnEnable() override;
    // A pooled coin starts clean.
    void OnDisable() override;

private:
    Tween flight_;
};

}  // namespace zp
