#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace zp {

// The frame-rate display: counts frames over windows of real time and
// shows the last rate as a red label in the immediate-mode pass. The
// scene has it switched off; the window turns it on (F3, --fps).
class ShowFPS : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;

    float Update_Interval = 0.5f;  // measuring window, s
    float m_lastInterval = 0.0f;   // real time at the start of the window
    std::int32_t m_frames = 0;     // frames counted in the window
    float m_fps = 0.0f;            // last measured frame rate

    // The label as the pass draws it: "FPS:" and the rate with two decimals.
    const std::string& LabelText();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnGUI();

private:
    void BeginWindow();

    std::string label_;
    bool started_ = false;
};

}  // namespace zp
