#include "data/GameSettings.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/storage/SaveStore.h"

namespace zp {

GameSettings Settings::current_;

std::optional<std::string> CheckGameSettings(const GameSettings& s) {
    const std::pair<const char*, float> volumes[] = {{"musicVolume", s.musicVolume},
                                                     {"effectsVolume", s.effectsVolume}};
    for (const auto& [field, value] : volumes) {
        if (!(value >= 0.0f && value <= 1.0f)) return Format("field \"{}\": {} is outside 0 to 1", field, value);
    }
    if (!(s.aimSensitivity >= GameSettings::kMinSensitivity && s.aimSensitivity <= GameSettings::kMaxSensitivity)) {
        return Format("field \"aimSensitivity\": {} is outside {} to {}", s.aimSensitivity,
                      GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity);
    }
    if (s.frameRateCap != 30 && s.frameRateCap != 60) {
        return Format("field \"frameRateCap\": {} is neither 30 nor 60", s.frameRateCap);
    }
    return std::nullopt;
}

void Settings::Load() {
    const GameSettings defaults;
    SaveStore* store = SaveStore::Instance();
    current_ = store ? store->Get(SaveKey, defaults, SaveStore::Check<GameSettings>(CheckGameSettings)) : defaults;
    changed.Raise(current_);
}

bool Settings::Apply(GameSettings settings) {
    settings.musicVolume = std::clamp(settings.musicVolume, 0.0f, 1.0f);
    settings.effectsVolume = std::clamp(settings.effectsVolume, 0.0f, 1.0f);
    settings.aimSensitivity =
        std::clamp(settings.aimSensitivity, GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity);
    settings.frameRateCap = settings.frameRateCap <= 30 ? 30 : 60;
    current_ = settings;
    bool written = true;
    if (SaveStore* store = SaveStore::Instance()) written = store->Set(SaveKey, current_);
    changed.Raise(current_);
    return written;
}

void Settings::ResetForNewRun() { current_ = GameSettings(); }

}  // namespace zp
