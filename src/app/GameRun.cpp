/*
 * Puts the runtime's run state, the tables and the game's static data back to their starting
 * point, one after another.
 */
#include "app/GameRun.h"

#include <utility>

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/ResourceManager.h"
#include "data/Statistics.h"
#include "presentation/Shake.h"
#include "scene/Layers.h"

namespace zp {

void ResetGameRun(RunSettings settings) {
    // Names given by the caller are kept; this must come before settings is moved from.
    if (settings.layerNames.empty()) settings.layerNames = GameLayerNames();
    Run::Get().Reset(std::move(settings));
    ResourceManager::Clear();
    GameData::ResetForNewRun();
    Settings::ResetForNewRun();
    Statistics::Reset();
    Shake::ResetForNewRun();
}

}  // namespace zp
