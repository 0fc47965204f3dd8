#include "presentation/ShowFPS.h"

#include "platform/core/Format.h"
#include "platform/core/Run.h"
#include "platform/ui/ImmediateGui.h"

namespace zp {

namespace {
constexpr Color kLabelColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kLabelSize = 40;

float Now() { return static_cast<float>(Run::Get().realtimeSinceStartup()); }
}  // namespace

void ShowFPS::OnEnable() {
    ImmediateGui& gui = ImmediateGui::For(scene());
    WhileEnabled(gui.onGUI.Connect([this] { OnGUI(); }));
    // Switched on again: the frames of a new window only, not a rate over
    // the time it was off.
    if (started_) BeginWindow();
}

void ShowFPS::Start() {
    started_ = true;
    BeginWindow();
}

void ShowFPS::BeginWindow() {
    m_lastInterval = Now();
    m_frames = 0;
}

void ShowFPS::Update() {
    ++m_frames;
    const float now = Now();
    if (now > m_lastInterval + Update_Interval) {
        m_fps = static_cast<float>(m_frames) / (now - m_lastInterval);
        m_frames = 0;
        m_lastInterval = now;
    }
}

const std::string& ShowFPS::LabelText() {
    // Short enough to stay in the string itself: no allocation a frame.
    label_ = Format("FPS:{:.2f}", m_fps);
    return label_;
}

void ShowFPS::OnGUI() { ImmediateGui::For(scene()).AddLabel(LabelText(), kLabelColor, kLabelSize); }

}  // namespace zp
