/*
 * Keeps the settings in force and passes each loaded or applied set to the listeners of `changed`.
 * Without a store, loading gives the defaults and applying lasts for this run only.
 */
#include "data/GameSettings.h"

#include <algorithm>

#include "data/SaveChecks.h"
#include "platform/storage/SaveStore.h"

namespace zp {

GameSettings Settings::current_;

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
    // Only two caps exist: 30 and below become 30, anything higher becomes 60, so 31 gives 60.
    settings.frameRateCap = settings.frameRateCap <= 30 ? 30 : 60;
    current_ = settings;
    bool written = true;
    if (SaveStore* store = SaveStore::Instance()) written = store->Set(SaveKey, current_);
    changed.Raise(current_);
    return written;
}

// Listeners are not told, unlike after Load and Apply.
void Settings::ResetForNewRun() { current_ = GameSettings(); }

}  // namespace zp
