/*
 * Ties each button to an edit of the game settings and shows the values in force. A press goes
 * through Change, which edits a copy and hands it to Settings::Apply; the handlers never write the
 * texts themselves. The texts follow from Settings::changed, which calls Refresh, so a change made
 * outside the panel shows here too.
 */
#include "flow/SettingsPanel.h"

#include <cmath>
#include <functional>
#include <string>

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zp {
namespace {

// Steps land on whole tenths (or quarters): repeated presses never drift.
float Stepped(float value, float step, int direction) {
    // Counts in whole steps, then scales back: 0.7 down by 0.1 is round(7 - 1) * 0.1 = 0.6. A
    // value between steps lands on one: 0.73 up is round(8.3) * 0.1 = 0.8.
    return std::round(value / step + static_cast<float>(direction)) * step;
}

// The edit works on a copy, so the settings in force change only through Apply, with all fields
// handed over together.
void Change(const std::function<void(GameSettings&)>& edit) {
    GameSettings settings = Settings::Current();
    edit(settings);
    Settings::Apply(settings);
}

void SetText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void SettingsPanel::Open() {
    if (content) content->SetActive(true);
    Refresh(Settings::Current());
}

void SettingsPanel::Close() {
    if (content) content->SetActive(false);
}

// Asks the hierarchy, so the panel also counts as closed while a parent of content is hidden.
bool SettingsPanel::IsOpen() const { return content && content->activeInHierarchy(); }

void SettingsPanel::ShowValues(const GameSettings& s, Text* music, Text* effects, Text* vibration, Text* sensitivity,
                               Text* leftHanded, Text* frameRate, Text* graphics) {
    const bool cn = GameData::IsChinese();
    // Rounded, not cut off: a float product just under 70 would otherwise read 69%.
    SetText(music, Format("{}%", static_cast<int>(std::lround(s.musicVolume * 100.0f))));
    SetText(effects, Format("{}%", static_cast<int>(std::lround(s.effectsVolume * 100.0f))));
    SetText(vibration, s.vibration ? (cn ? "开" : "ON") : (cn ? "关" : "OFF"));
    SetText(sensitivity, Format("{:.2f}", s.aimSensitivity));
    SetText(leftHanded, s.leftHanded ? (cn ? "左手" : "LEFT HAND") : (cn ? "右手" : "RIGHT HAND"));
    SetText(frameRate, Format("{} {}", s.frameRateCap, cn ? "帧/秒" : "FPS"));
    SetText(graphics, s.highGraphics ? (cn ? "高" : "HIGH") : (cn ? "低" : "LOW"));
}

void SettingsPanel::Refresh(const GameSettings& s) {
    ShowValues(s, musicValue.Get(), effectsValue.Get(), vibrationValue.Get(), sensitivityValue.Get(),
               leftHandedValue.Get(), frameRateValue.Get(), graphicsValue.Get());
}

void SettingsPanel::OnEnable() {
    // Skips a button the scene does not set. The edit is moved into the handler, which thus owns
    // it after OnEnable has returned.
    auto bind = [this](const Ref<Button>& button, std::function<void(GameSettings&)> edit) {
        if (button) WhileEnabled(button->onClick.Connect([edit = std::move(edit)] { Change(edit); }));
    };
    bind(musicDown, [](GameSettings& s) { s.musicVolume = Stepped(s.musicVolume, kVolumeStep, -1); });
    bind(musicUp, [](GameSettings& s) { s.musicVolume = Stepped(s.musicVolume, kVolumeStep, 1); });
    bind(effectsDown, [](GameSettings& s) { s.effectsVolume = Stepped(s.effectsVolume, kVolumeStep, -1); });
    bind(effectsUp, [](GameSettings& s) { s.effectsVolume = Stepped(s.effectsVolume, kVolumeStep, 1); });
    bind(vibrationButton, [](GameSettings& s) { s.vibration = !s.vibration; });
    bind(sensitivityDown,
         [](GameSettings& s) { s.aimSensitivity = Stepped(s.aimSensitivity, kSensitivityStep, -1); });
    bind(sensitivityUp, [](GameSettings& s) { s.aimSensitivity = Stepped(s.aimSensitivity, kSensitivityStep, 1); });
    bind(leftHandedButton, [](GameSettings& s) { s.leftHanded = !s.leftHanded; });
    // A cap other than 60 becomes 60, so one press brings an odd value back into the 30/60 pair.
    bind(frameRateButton, [](GameSettings& s) { s.frameRateCap = s.frameRateCap == 60 ? 30 : 60; });
    bind(graphicsButton, [](GameSettings& s) { s.highGraphics = !s.highGraphics; });
    if (closeButton) WhileEnabled(closeButton->onClick.Connect([this] { Close(); }));
    WhileEnabled(Settings::changed.Connect([this](const GameSettings& s) { Refresh(s); }));
    // The event reports only later changes, so the first values are filled in here.
    Refresh(Settings::Current());
}

}  // namespace zp
