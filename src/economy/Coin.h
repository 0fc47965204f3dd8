#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "props/Prop.h"

namespace zp {

class GameObject;

// The coin a head-shot kill drops. It hovers for `delayedTime` s, then flies
// to the coin counter ("Canvas/ImagePoint") and raises endMoveEvent when it
// arrives. A bullet that hits it while it waits sends it at once. Taken from
// the pool as "CoinEffect".
class Coin : public Prop {
public:
    static constexpr float kFlightTime = 0.8f;
    static constexpr float kDepth = 10.0f;  // along the camera's ray through the counter

    Ref<GameObject> coinImage;  // the counter's icon on screen
    Vector3 endScale{0.6f, 0.6f, 0.6f};
    Vector3 position;           // where the flight ends, in the world
    float delayedTime = 0.6f;   // s
    Event<Coin> endMoveEvent;

    void MoveTo2D();
    void OnMoveEnd();
    // Shot: it flies at once.
    void PropEffect() override { MoveTo2D(); }

    // Its flight has begun.
    bool flying() const { return flying_; }

protected:
    void OnEnable() override;
    // A pooled coin starts clean: no listeners, no flight.
    void OnDisable() override;

private:
    Routine FlightTimer();
    Vector3 CounterPoint() const;

    Tween scaleTween_, moveTween_;
    bool flying_ = false;
};

}  // namespace zp
