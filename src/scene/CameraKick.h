#pragma once

// A short kick of the picture when a head shot kills: the view tips up a
// few degrees at once and settles back over a fifth of a second. On the main
// camera when the window draws bodies; the picture only, never the aim.

#include "platform/core/Component.h"

namespace zp {

class CameraKick : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    static constexpr float kSeconds = 0.2f;

    // Kicks the main camera's picture by `degrees` (the larger of this and a
    // kick still going on); nothing without a CameraKick.
    static void Kick(float degrees);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float strength_ = 0;
    float left_ = 0;
};

}  // namespace zp
