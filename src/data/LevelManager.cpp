/*
 * Picks the level to play from the saved progress when enabled, and looks up that level's rows in
 * the shared tables. Lookups go from the level number to the configuration id and from there to
 * the row. When rows repeat a key, the last one is used.
 */
#include "data/LevelManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelImageInfo.h"
#include "data/LevelPropExplodeRate.h"
#include "data/ResourceManager.h"
#include "platform/core/Log.h"

namespace zp {

void LevelManager::OnEnable() {
    CurLevel(PlayableLevel(GameData::playerInfo.unlockLevel));
    if (levelImageInfo) levelImageInfo->SetLevel(curLevel);
}

const AllLevelConfig& LevelManager::allLevelConfig() const { return ResourceManager::GetAllLevelConfig(); }

const AllLevelPropExplodeRate& LevelManager::allLevelPropExplodeRate() const {
    return ResourceManager::GetAllLevelPropExplodeRate();
}

void LevelManager::CurLevel(std::int32_t value) {
    if (levelImageInfo) levelImageInfo->SetLevel(value);
    curLevel = value;
}

std::int32_t LevelManager::PlayableLevel(std::int32_t level) const {
    std::int32_t last = 0;
    for (const LevelInfo& info : allLevelConfig().levelInfos) last = std::max(last, info.level);
    // An empty table leaves the level unchanged; clamp also needs its upper bound to be at least
    // 1.
    if (last < 1) return level;
    // With 20 as the last level, 25 plays 20 and 0 plays 1.
    return std::clamp(level, 1, last);
}

// Gives 0 when no row has the current level; GetLevel() then searches for id 0.
std::int32_t LevelManager::GetID() const {
    std::int32_t id = 0;
    for (const LevelInfo& info : allLevelConfig().levelInfos) {
        if (info.level == curLevel) id = info.id;
    }
    return id;
}

const LevelInfo* LevelManager::GetLevel(std::int32_t id) const {
    const LevelInfo* result = nullptr;
    for (const LevelInfo& info : allLevelConfig().levelInfos) {
        if (info.id == id) result = &info;
    }
    if (!result) Log::Error("result is nul");
    return result;
}

// Null when the level has no drop table, so callers must check.
const LevelPropExplodeRate* LevelManager::GetCurLevelExplodeRate() const {
    const LevelPropExplodeRate* result = nullptr;
    for (const LevelPropExplodeRate& rate : allLevelPropExplodeRate().levelPropExplodeRates) {
        if (rate.level == curLevel) result = &rate;
    }
    if (!result) Log::Debug("levelPropExplodeRate is null");
    return result;
}

}  // namespace zp
