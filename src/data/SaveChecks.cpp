/*
 * Holds values read back from the save against fixed bounds and the shipped tables, and words the
 * first problem found as a text naming the field. Nothing here changes the value it is given; an
 * empty result means it can be used as it stands. The tables come from the ResourceManager cache,
 * so a check that needs one may load it on first use. Each check returns at its first failure, so
 * the order of the tests decides which of several problems is reported.
 */
#include "data/SaveChecks.h"

#include "data/GameSettings.h"
#include "data/PlayerConfig.h"
#include "data/PlayerInfo.h"
#include "data/PlayerStatistics.h"
#include "data/ResourceManager.h"
#include "data/TableRangeChecks.h"
#include "data/ValueBounds.h"
#include "data/WeaponLevelConfig.h"
#include "data/WeaponConfig.h"
#include "platform/core/Format.h"

namespace zp {
namespace {

// Looks in the shipped weapon table, not in a saved copy of it. A table that cannot be read comes
// back empty, and then no weapon is known.
bool KnownWeapon(std::int32_t id) { return ResourceManager::GetAllWeaponConfig().GetWeaponConfig(id) != nullptr; }

}  // namespace

std::optional<std::string> CheckPlayerInfo(const PlayerInfo& info) {
    if (info.unlockLevel < 1 || info.unlockLevel > bounds::kMaxUnlockLevel) {
        return Format("field \"unlockLevel\": {} is outside 1 to {}", info.unlockLevel, bounds::kMaxUnlockLevel);
    }
    if (info.selectIndex < 0 || info.selectIndex > bounds::kMaxSelectIndex) {
        return Format("field \"selectIndex\": {} is no weapon slot (0 to {})", info.selectIndex, bounds::kMaxSelectIndex);
    }
    if (info.playerCoins < 0) return Format("field \"playerCoins\": {} is below 0", info.playerCoins);
    // One matching row is enough, so an ID listed twice does no harm here. With an empty player
    // table no level is known, and even the default 101 is refused.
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

// An empty list passes, and so does a weapon named twice. Unlike the selected slots of the player
// record, 0 has no special meaning here and must be in the table like any other id.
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
        // The kinds from MeleeAttackGroup to Chain are taken as one unbroken run. A new kind
        // placed outside these two ends is refused in every save until the test is widened.
        const int type = static_cast<int>(weapon.weaponType);
        if (type < static_cast<int>(WeaponType::MeleeAttackGroup) || type > static_cast<int>(WeaponType::Chain)) {
            return Format("{}, field \"weaponType\": {} is not a weapon kind", where, type);
        }
        // The same limits apply to the shipped weapon table through CheckTableRanges, so
        // tightening one there also refuses saved weapons beyond it.
        if (auto problem = CheckWeaponRanges(weapon)) return where + ", " + *problem;
        // The weapon screen prices the level after this one, and the battle arms this one.
        if (!ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(weapon.id, weapon.powerLevel)) {
            return Format("{}, field \"powerLevel\": {} has no row in {}.json", where, weapon.powerLevel,
                          ResourceManager::weaponLevelConfigPath);
        }
        // Each row is compared with the earlier ones only, so the second of a pair is the one
        // named: ids 3, 5, 3 fail at entry 2.
        for (std::size_t j = 0; j < i; ++j) {
            if (table.weaponConfigs[j].id == weapon.id) return Format("{}: weapon {} is listed twice", where, weapon.id);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckGameSettings(const GameSettings& s) {
    const std::pair<const char*, float> volumes[] = {{"musicVolume", s.musicVolume},
                                                     {"effectsVolume", s.effectsVolume}};
    for (const auto& [field, value] : volumes) {
        // Written as a negated "inside" test because every comparison with NaN is false: "below 0
        // or above 1" would let NaN pass. Both ends, 0 and 1, are allowed.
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

std::optional<std::string> CheckStatistics(const PlayerStatistics& stats) {
    const std::pair<const char*, std::int32_t> totals[] = {{"bestKillStreak", stats.bestKillStreak},
                                                           {"levelsPassed", stats.levelsPassed},
                                                           {"coinsEarned", stats.coinsEarned},
                                                           {"coinsSpent", stats.coinsSpent}};
    for (const auto& [field, value] : totals) {
        if (value < 0) return Format("field \"{}\": {} is below 0", field, value);
    }
    // NaN fails this negated test too.
    if (!(stats.secondsPlayed >= 0 && stats.secondsPlayed <= bounds::kMaxSecondsPlayed)) {
        return Format("field \"secondsPlayed\": {} is outside 0 to {}", stats.secondsPlayed, bounds::kMaxSecondsPlayed);
    }
    for (std::size_t i = 0; i < stats.weapons.size(); ++i) {
        const WeaponStatistics& weapon = stats.weapons[i];
        const std::pair<const char*, std::int32_t> counts[] = {
            {"shots", weapon.shots}, {"hits", weapon.hits}, {"headShots", weapon.headShots}};
        for (const auto& [field, value] : counts) {
            if (value < 0) return Format("field \"weapons\"[{}].{}: {} is below 0", i, field, value);
        }
        // Head shots are a part of the hits, so they can never exceed them. Hits are not held
        // against shots, since one blast counts as one shot but each pellet as a hit: 1 shot with
        // 8 hits and 3 head shots passes.
        if (weapon.headShots > weapon.hits) {
            return Format("field \"weapons\"[{}]: {} head shots but only {} hits", i, weapon.headShots, weapon.hits);
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (stats.weapons[j].id == weapon.id) return Format("field \"weapons\": weapon {} is listed twice", weapon.id);
        }
    }
    for (std::size_t i = 0; i < stats.kills.size(); ++i) {
        const KindKills& kind = stats.kills[i];
        // The same range as Statistics::kKinds; the two must change together.
        if (kind.qiality < 1 || kind.qiality > 16) {
            return Format("field \"kills\"[{}].qiality: {} is no zombie kind (1 to 16)", i, kind.qiality);
        }
        if (kind.kills < 0) return Format("field \"kills\"[{}].kills: {} is below 0", i, kind.kills);
        // With the range test above, this keeps a list that passes to 16 entries at most. A kind
        // without an entry is no problem.
        for (std::size_t j = 0; j < i; ++j) {
            if (stats.kills[j].qiality == kind.qiality) return Format("field \"kills\": kind {} is listed twice", kind.qiality);
        }
    }
    return std::nullopt;
}

}  // namespace zp
