#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class Graphic;

// A blinking fade: the element fades in from transparent and snaps back,
// endlessly, while enabled.
class ColorAnimation : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    Ref<Graphic> text;  // the text or picture that blinks
    // Alpha gained per frame is the physics step length × speed (the step
    // length, not the frame's, as the blink has always been timed).
    float speed = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Color base_;      // the element's colour when enabled; its alpha is not used
    float alpha_ = 0;
};

}  // namespace zp
