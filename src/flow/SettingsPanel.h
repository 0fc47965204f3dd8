#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class Button;
class GameObject;
class Text;
struct GameSettings;

// The settings panel, opened by the gear on the start screen and in the
// pause dialog. Every button changes one setting and puts it in force at
// once (Settings::Apply writes it); the panel itself freezes nothing, as it
// opens either where nothing runs or over the pause dialog.
class SettingsPanel : public SceneSingleton<SettingsPanel> {
public:
    static constexpr float kVolumeStep = 0.1f;
    static constexpr float kSensitivityStep = 0.25f;

    Ref<GameObject> content;  // shown while the panel is open
    Ref<Button> musicDown, musicUp;
    Ref<Button> effectsDown, effectsUp;
    Ref<Button> vibrationButton;
    Ref<Button> sensitivityDown, sensitivityUp;
    Ref<Button> leftHandedButton;
    Ref<Button> frameRateButton;
    Ref<Button> graphicsButton;
    Ref<Button> closeButton;
    Ref<Text> musicValue, effectsValue, vibrationValue, sensitivityValue, leftHandedValue, frameRateValue, graphicsValue;

    void Open();
    void Close();
    bool IsOpen() const;

    // What each value reads in the panel, in the run's language.
    static void ShowValues(const GameSettings& settings, Text* music, Text* effects, Text* vibration,
                           Text* sensitivity, Text* leftHanded, Text* frameRate, Text* graphics);

protected:
    void OnEnable() override;

private:
    void Refresh(const GameSettings& settings);
};

}  // namespace zp
