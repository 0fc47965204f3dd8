#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Image;

// A weapon's crosshair on the battle screen. The screen position of `point`
// is where the player's rays and the hit bullets go; it turns red while a
// target is under it. Each shot flashes the cross and makes the side marks
// jump outwards.
class Crosshairs : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    Ref<Image> point;
    Ref<Image> cross;
    float jumpTime = 0.2f;     // s, the side marks' out-and-back
    Ref<Image> iconLeft, iconRight;
    float twinkleTime = 0.08f;  // s the cross stays visible

    void Show();
    // Also ends a running cross flash.
    void Hide();
    void ShowRead();
    void ShowNormal();
    void RedPoint();
    void WhitePoint();
    // The weapon passes its cooldown; the plain crosshair does not use it.
    virtual void FireAnimation(float value);
    // Each mark goes 20 pixels out and back in `time`. The marks always come
    // back to the places they were built at: a shot that arrives while they
    // are out does not move their rest (under sustained fire they would
    // creep outwards). Stepped per frame rather than by a tween per shot, so
    // steady fire allocates nothing.
    void IconMoveAnimation(float time);

    bool crossFlashing() const { return crossLeft_ > 0; }

protected:
    void Awake() override;
    void Update() override;

    void StartCrossFlash();

private:
    float crossLeft_ = 0;  // game seconds of the flash left
    float iconTime_ = 0;   // length of the running side-mark jump; 0 when none
    float iconElapsed_ = 0;
    float restLeft_ = 0, restRight_ = 0;  // the marks' local x as built
};

}  // namespace zp
