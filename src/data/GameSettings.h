#pragma once

#include <cstdint>
#include "platform/core/Event.h"

namespace zp {

// What the player chose in the settings panel. The defaults are the game's
// own feel: full volume, vibration on, the drag as it always was, the
// buttons for the right hand, 60 frames a second, high graphics.
struct GameSettings {
    float musicVolume = 1.0f;    // 0..1, the battle music
    float effectsVolume = 1.0f;  // 0..1, every other sound
    bool vibration = true;       // off: the host is never asked to vibrate
    float aimSensitivity = 1.0f;  // factor on the drag, 0.5..2
    bool leftHanded = false;      // fire mode, weapons and boosts on the other side
    std::int32_t frameRateCap = 60;  // 30 or 60: the window's most frames a second
    bool highGraphics = true;        // off: the cheaper look for weak phones (shadow blobs, no shadow map)

    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 2.0f;

    bool operator==(const GameSettings&) const = default;
};

template <typename V>
void VisitFields(GameSettings& r, V&& v) {
    v("musicVolume", r.musicVolume);
    v("effectsVolume", r.effectsVolume);
    v("vibration", r.vibration);
    v("aimSensitivity", r.aimSensitivity);
    v("leftHanded", r.leftHanded);
    v("frameRateCap", r.frameRateCap);
    v("highGraphics", r.highGraphics);
}

// The settings in force, kept in the save under a key of their own. Every
// change is written at once and announced, so whatever depends on a
// setting (the sound channels, the button layout) follows it at once.
class Settings {
public:
    static constexpr const char* SaveKey = "Settings";

    // Raised after every change, with the settings now in force.
    static inline Event<Settings, const GameSettings&> changed;

    static const GameSettings& Current() { return current_; }
    // Reads the saved settings (a damaged record is reported, kept aside and
    // replaced by the defaults, as every saved value) and announces them.
    static void Load();
    // Puts `settings` in force (out-of-range values brought into range),
    // writes them and announces them. False when the write failed; they stay
    // in force for this run all the same.
    static bool Apply(GameSettings settings);

    // Back to the defaults without a write (a new run, tests).
    static void ResetForNewRun();

private:
    static GameSettings current_;
};

}  // namespace zp
