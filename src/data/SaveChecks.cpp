#include "data/SaveChecks.h"

#include "data/GameSettings.h"
#include "data/PlayerConfig.h"
#include "data/PlayerInfo.h"
#include "data/ResourceManager.h"
#include "data/TableRangeChecks.h"
#include "data/WeaponConfig.h"
#include "platform/core/Format.h"

namespace zp {
namespace {

bool KnownWeapon(std::int32_t id) { return ResourceManager::GetAllWeaponConfig().GetWeaponConfig(id) != nullptr; }

}  // namespace

std::optional<std::string> CheckPlayerInfo(const PlayerInfo& info) {
    if (info.unlockLevel < 1) return Format("field \"unlockLevel\": {} is below 1", info.unlockLevel);
    if (info.playerCoins < 0) return Format("field \"playerCoins\": {} is below 0", info.playerCoins);
    bool levelKnown = false;
    for (const PlayerConfig& row : ResourceManager::GetAllPlayerConfig().playerConfigs) levelKnown |= row.ID == info.playerLevel;
    if (!levelKnown) {
        return Format("field \"playerLevel\": {} has no row in {}.json", info.playerLevel,
                           ResourceManager::playerConifgPath);
    }
    const std::pair<const char*, std::int32_t> slots[] = {{"selectScatterID", info.selectScatterID},
                                                          {"selectHandgunID", info.selectHandgunID},
                                                          {"selectRifeID", info.selectRifeID}};
    for (const auto& [field, id] : slots) {
        // 0 is an empty slot.
        if (id != 0 && !KnownWeapon(id)) {
            return Format("field \"{}\": weapon {} is not in {}.json", field, id, ResourceManager::weaponConfigPath);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckWeaponIds(const std::vector<std::int32_t>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!KnownWeapon(ids[i])) {
            return Format("entry {}: weapon {} is not in {}.json", i, ids[i], ResourceManager::weaponConfigPath);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckSavedWeaponTable(const AllWeaponConfig& table) {
    for (std::size_t i = 0; i < table.weaponConfigs.size(); ++i) {
        const WeaponConfig& weapon = table.weaponConfigs[i];
        const std::string where = Format("field \"weaponConfigs\"[{}] (id {})", i, weapon.id);
        if (!KnownWeapon(weapon.id)) {
            return Format("{}: weapon {} is not in {}.json", where, weapon.id, ResourceManager::weaponConfigPath);
        }
        const int type = static_cast<int>(weapon.weaponType);
        if (type < static_cast<int>(WeaponType::MeleeAttackGroup) || type > static_cast<int>(WeaponType::Chain)) {
            return Format("{}, field \"weaponType\": {} is not a weapon kind", where, type);
        }
        if (auto problem = CheckWeaponRanges(weapon)) return where + ", " + *problem;
    }
    return std::nullopt;
}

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

}  // namespace zp
