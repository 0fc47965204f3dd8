/*
 * Finds table values that load well but lie outside what the game can work with, such as a product
 * that rounds down to 0 or overflows 32 bits. CheckTableRanges goes through the tables one after
 * another and gathers every message in one list, while CheckWeaponRanges stops at the first
 * problem of a single weapon. The small field helpers return a text without a place, and their
 * callers put the file and row in front. Values that the cross-table rules report are skipped, so
 * that one mistake does not show up twice. CheckZombieModels stands apart because it needs to know
 * which models have a template in the scene.
 */
#include "data/TableRangeChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>


#include "data/LevelConfig.h"
#include "data/PlayerConfig.h"
#include "data/ResourceManager.h"
#include "data/ValueBounds.h"
#include "data/WeaponConfig.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "platform/core/Format.h"

namespace zp {
namespace {

// Far beyond anything the game is tuned for, and far below what overflows.
constexpr float kMaxMoveSpeed = 50.0f;        // units per second; the street is about 40 long
constexpr float kMaxScale = 10.0f;
// One minute, shared by attackSpeed, reloadButtletTime and replaceBulletClipTime.
constexpr float kMaxMilliseconds = 60000.0f;  // shot interval, reload
constexpr float kMaxRecoveryTime = 60.0f;
using bounds::kMaxBullets;
using bounds::kMaxLevelZombies;

// An integer field that must lie in [min, max].
std::optional<std::string> Within(const char* field, std::int64_t value, std::int64_t min, std::int64_t max) {
    // Both ends are allowed. The 64-bit parameters hold any 32-bit field and limit unchanged.
    if (value < min || value > max) return Format("field \"{}\": {} must be from {} to {}", field, value, min, max);
    return std::nullopt;
}

// The path constants carry no extension, so messages add it to name the real file, as in
// "LevelConfig/AllLevelConfig.json".
std::string File(const char* path) { return std::string(path) + ".json"; }

// Adds one message and lets the caller go on, which is how a single run can list the problems of
// many rows.
template <typename... Args>
void Report(std::vector<std::string>& out, FormatString<Args...> format, Args&&... args) {
    out.push_back(Format(format, std::forward<Args>(args)...));
}

// A float field that must lie in (0, max].
std::optional<std::string> Positive(const char* field, float value, float max) {
    // NaN is not above 0, so it is refused here. Positive infinity gets past this line and is
    // caught by the next.
    if (!(value > 0)) return Format("field \"{}\": {} must be above 0", field, value);
    if (!(value <= max)) return Format("field \"{}\": {} is above the most the game takes, {}", field, value, max);
    return std::nullopt;
}

// 0 is allowed: a reward or a price may be nothing.
std::optional<std::string> NotNegative(const char* field, std::int64_t value) {
    if (value < 0) return Format("field \"{}\": {} must be 0 or more", field, value);
    return std::nullopt;
}

// As the game computes it: truncate(float(base) × multiplier).
double Scaled(std::int32_t base, float multiplier) {
    // The product must be made in float, because double can land on the other side of a whole
    // number: 10 × 0.7f is 7 in float but 6.9999999 in double, which truncates to 6. The result is
    // returned as a double so that a value beyond 32 bits can still be compared, where converting
    // it to an integer first would be undefined.
    return std::trunc(static_cast<double>(static_cast<float>(base) * multiplier));
}

void CheckLevels(const AllLevelConfig& levels, std::vector<std::string>& out) {
    const std::string file = File(ResourceManager::levelConfigPath);
    for (std::size_t i = 0; i < levels.levelInfos.size(); ++i) {
        const LevelInfo& info = levels.levelInfos[i];
        const std::string where = Format("{}: row {} (id {}, level {})", file, i, info.id, info.level);
        // The first half catches NaN along with 0 and negative values, the second catches
        // infinity. CheckZombies leaves out the multipliers refused here by the same condition, so
        // the two must stay alike.
        for (auto [field, value] : {std::pair{"HPAddition", info.HPAddition}, {"hurtAddition", info.hurtAddition}}) {
            if (!(value > 0) || !std::isfinite(value)) Report(out, "{}, field \"{}\": {} must be above 0", where, field, value);
        }
        for (auto [field, value] : {std::pair{"headshotCoin", info.headshotCoin}, {"levelCoin", info.levelCoin},
                                    {"unitCoin", info.unitCoin}}) {
            if (auto problem = NotNegative(field, value)) Report(out, "{}, {}", where, *problem);
        }
        std::int64_t total = 0;
        // A negative count adds nothing, so it cannot hide an oversized wave behind it: -50 and 30
        // make 30, not -20. The 64-bit total keeps large waves from overflowing before the
        // comparison.
        for (int count : info.counts) total += std::max(count, 0);
        if (total > kMaxLevelZombies) {
            Report(out, "{}, field \"counts\": the waves add up to {} zombies, more than the {} a level may have", where,
                   total, kMaxLevelZombies);
        }
    }
}

// Needs the levels as well, because a zombie's hit points and damage in battle are its table value
// times a multiplier of the level.
void CheckZombies(const AllZombieConfig& zombies, const AllLevelConfig& levels, std::vector<std::string>& out) {
    const std::string file = File(ResourceManager::zombiePath);
    const std::string levelFile = File(ResourceManager::levelConfigPath);
    for (std::size_t i = 0; i < zombies.zombieConfigs.size(); ++i) {
        const ZombieConfig& z = zombies.zombieConfigs[i];
        const std::string where = Format("{}: row {} (id {}, quality {})", file, i, z.id, z.quality);
        // A negative speed, a scale of 0 or less and HP below 1 the cross-table rules report already.
        if (!(z.moveSpeed < 0)) {
            // Only a negative speed is skipped by the test above; 0 and NaN get here and are
            // reported.
            if (auto problem = Positive("moveSpeed", z.moveSpeed, kMaxMoveSpeed)) Report(out, "{}, {}", where, *problem);
        }
        // With 0 and less skipped, what remains to be found is a scale above kMaxScale.
        if (z.scale > 0) {
            if (auto problem = Positive("scale", z.scale, kMaxScale)) Report(out, "{}, {}", where, *problem);
        }
        // Ties a zombie value to the level field that multiplies it. The pointer to member lets
        // one loop body serve both HP and hurt, and the two names are there for the messages.
        struct Scaling {
            const char* field;
            std::int32_t base;
            float LevelInfo::*multiplier;
            const char* multiplierName;
        };
        for (const Scaling& s : {Scaling{"HP", z.HP, &LevelInfo::HPAddition, "HPAddition"},
                                 Scaling{"hurt", z.hurt, &LevelInfo::hurtAddition, "hurtAddition"}}) {
            if (s.base < 1) {
                // The std::string makes this a comparison of text; two plain char pointers would
                // be compared by address. A base below 1 ends the work on this value whether or
                // not it is reported here, since its products would only repeat the complaint.
                if (s.field != std::string("HP")) Report(out, "{}, field \"{}\": {} must be above 0", where, s.field, s.base);
                continue;
            }
            // The smallest and the largest multiplier bound every level's value.
            const LevelInfo* low = nullptr;
            // Both pointers stay null when no level has a usable multiplier, and the two tests
            // after the loop are then passed over. Among equal multipliers the first level is kept
            // and named in the message.
            const LevelInfo* high = nullptr;
            for (const LevelInfo& info : levels.levelInfos) {
                if (!(info.*s.multiplier > 0) || !std::isfinite(info.*s.multiplier)) continue;  // reported with the level
                if (!low || info.*s.multiplier < (*low).*s.multiplier) low = &info;
                if (!high || info.*s.multiplier > (*high).*s.multiplier) high = &info;
            }
            // The value is truncated, so a small base can vanish: 3 × 0.3 is 0.9 and becomes 0,
            // which is reported, while 4 × 0.3 is 1.2 and becomes 1, which passes.
            if (low && Scaled(s.base, low->*s.multiplier) < 1) {
                Report(out, "{}, field \"{}\": {} × {} {} of level {} ({}) is below 1", where, s.field, s.base,
                       s.multiplierName, low->*s.multiplier, low->level, levelFile);
            }
            // With a base of at least 1 the product grows with the multiplier, so the highest one
            // settles it for every level. 2000000 × 2000 is 4000000000, above the limit of
            // 2147483647.
            if (high && Scaled(s.base, high->*s.multiplier) > std::numeric_limits<std::int32_t>::max()) {
                Report(out, "{}, field \"{}\": {} × {} {} of level {} ({}) is beyond 32 bits", where, s.field, s.base,
                       s.multiplierName, high->*s.multiplier, high->level, levelFile);
            }
        }
    }
}

void CheckWeights(const AllZombieWeight& weights, std::vector<std::string>& out) {
    const std::string file = File(ResourceManager::zombieWeightPath);
    for (std::size_t row = 0; row < weights.weightConfigs.size(); ++row) {
        const WeightConfig& mix = weights.weightConfigs[row];
        for (std::size_t w = 0; w < mix.zombieWeights.size(); ++w) {
            const ZombieWeight& wave = mix.zombieWeights[w];
            const std::string where = Format("{}: row {} (id {}), field \"zombieWeights\"[{}], field \"weightText\"",
                                                  file, row, mix.id, w);
            // Summed in 64 bits so that the overflow of a 32-bit sum can be detected rather than
            // suffered.
            std::int64_t sum = 0;
            bool negative = false;
            for (int weight : wave.weight) {
                negative |= weight < 0;
                sum += weight;
            }
            // Negative weights are tested first because they make the sum meaningless: 5 and -5
            // add up to 0 and would be reported as having no weight above 0. A wave gets one
            // message at most. The tests use the parsed weights, while the messages quote the
            // authored text.
            if (negative) {
                Report(out, "{}: \"{}\": weights must be 0 or more", where, wave.weightText);
            } else if (!wave.zombieModeID.empty() && sum == 0) {
                // A wave with no models passes with a sum of 0, as there is nothing to draw from.
                Report(out, "{}: \"{}\": at least one weight must be above 0", where, wave.weightText);
            } else if (sum > std::numeric_limits<std::int32_t>::max()) {
                Report(out, "{}: \"{}\": the weights add up to more than 32 bits hold", where, wave.weightText);
            }
        }
    }
}

void CheckWeaponLevels(const AllWeaponLevelConfig& weaponLevels, std::vector<std::string>& out) {
    const std::string file = File(ResourceManager::weaponLevelConfigPath);
    for (std::size_t i = 0; i < weaponLevels.weaponLevelConfigs.size(); ++i) {
        const WeaponLevelConfig& row = weaponLevels.weaponLevelConfigs[i];
        const std::string where = Format("{}: row {} (id {}, levelID {})", file, i, row.id, row.levelID);
        // All fields are checked before anything is reported, so a row with three bad fields gives
        // three messages, in the order listed here. CheckWeaponRanges differs in this: it gives
        // one problem per weapon.
        std::optional<std::string> problems[] = {
            Within("levelID", row.levelID, 1, bounds::kMaxPowerLevel),
            Within("hurt", row.hurt, bounds::kMinDamage, bounds::kMaxDamage),
            row.bulletTotal < 1 || row.bulletTotal > kMaxBullets
                ? std::optional<std::string>(
                      Format("field \"bulletTotal\": {} must be from 1 to {}", row.bulletTotal, kMaxBullets))
                : std::nullopt,
            Positive("replaceBulletClipTime", row.replaceBulletClipTime, kMaxMilliseconds),
            NotNegative("consumptionCoins", row.consumptionCoins),
        };
        for (const auto& problem : problems) {
            if (problem) Report(out, "{}, {}", where, *problem);
        }
    }
}

void CheckPlayers(const AllPlayerConfig& players, std::vector<std::string>& out) {
    const std::string file = File(ResourceManager::playerConifgPath);
    for (std::size_t i = 0; i < players.playerConfigs.size(); ++i) {
        const PlayerConfig& row = players.playerConfigs[i];
        // Both tests run for each row, so one row can give two messages.
        if (auto problem = NotNegative("consumptionCoins", row.consumptionCoins)) {
            Report(out, "{}: row {} (ID {}), {}", file, i, row.ID, *problem);
        }
        // HP below 1 the cross-table rules report already.
        if (row.HP > bounds::kMaxPlayerHP) {
            Report(out, "{}: row {} (ID {}), field \"HP\": {} is above the most the game takes, {} (a heart each)",
                   file, i, row.ID, row.HP, bounds::kMaxPlayerHP);
        }
    }
}

}  // namespace

// The returned text names the field but no file or row, since the caller may be checking the
// shipped table or a saved copy. That the power level has a row in the weapon level table is not
// tested here; CheckSavedWeaponTable looks that up itself.
std::optional<std::string> CheckWeaponRanges(const WeaponConfig& weapon) {
    if (auto problem = Within("attack", weapon.attack, bounds::kMinDamage, bounds::kMaxDamage)) return problem;
    if (auto problem = Within("powerLevel", weapon.powerLevel, 1, bounds::kMaxPowerLevel)) return problem;
    if (auto problem = Positive("attackSpeed", weapon.attackSpeed, kMaxMilliseconds)) return problem;
    if (weapon.bulletCount < 1 || weapon.bulletCount > kMaxBullets) {
        return Format("field \"bulletCount\": {} must be from 1 to {}", weapon.bulletCount, kMaxBullets);
    }
    if (auto problem = Positive("reloadButtletTime", weapon.reloadButtletTime, kMaxMilliseconds)) return problem;
    if (auto problem = Positive("recoveryTime", weapon.recoveryTime, kMaxRecoveryTime)) return problem;
    if (auto problem = NotNegative("upLevelCoins", weapon.upLevelCoins)) return problem;
    return std::nullopt;
}

// An empty list means that no range is broken. The tables are passed in and only the path
// constants are taken from ResourceManager, so a call loads nothing. The order of the calls is the
// order of the messages.
std::vector<std::string> CheckTableRanges(const AllLevelConfig& levels, const AllZombieWeight& weights,
                                          const AllZombieConfig& zombies, const AllWeaponConfig& weapons,
                                          const AllWeaponLevelConfig& weaponLevels, const AllPlayerConfig& players) {
    std::vector<std::string> out;
    CheckLevels(levels, out);
    CheckZombies(zombies, levels, out);
    CheckWeights(weights, out);
    const std::string weaponFile = File(ResourceManager::weaponConfigPath);
    for (std::size_t i = 0; i < weapons.weaponConfigs.size(); ++i) {
        const WeaponConfig& weapon = weapons.weaponConfigs[i];
        // Reported by the cross-table rules already.
        if (weapon.bulletCount <= 0 || !(weapon.recoveryTime > 0)) continue;
        // Gives at most one message per weapon; a second bad field in the same row shows up once
        // the first is put right.
        if (auto problem = CheckWeaponRanges(weapon)) {
            Report(out, "{}: row {} (id {}), {}", weaponFile, i, weapons.weaponConfigs[i].id, *problem);
        }
    }
    CheckWeaponLevels(weaponLevels, out);
    CheckPlayers(players, out);
    return out;
}

// A zombie row may name several models, and each one without a template gives its own message. A
// row with no models passes, and with an empty modelsWithTemplate every model named is reported.
std::vector<std::string> CheckZombieModels(const AllZombieConfig& zombies, const std::vector<int>& modelsWithTemplate) {
    std::vector<std::string> out;
    const std::string file = File(ResourceManager::zombiePath);
    for (std::size_t i = 0; i < zombies.zombieConfigs.size(); ++i) {
        const ZombieConfig& z = zombies.zombieConfigs[i];
        for (int model : z.zombieModeid) {
            // A plain search from front to back, so the caller's list needs no particular order.
            if (std::find(modelsWithTemplate.begin(), modelsWithTemplate.end(), model) == modelsWithTemplate.end()) {
                Report(out, "{}: row {} (id {}, quality {}), field \"zombieModeString\": model {} has no template in "
                       "the scene",
                       file, i, z.id, z.quality, model);
            }
        }
    }
    return out;
}

}  // namespace zp
