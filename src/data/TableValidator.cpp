/*
 * Cross-checks the loaded game tables and turns every broken rule into a readable message instead
 * of stopping at the first one. A Validator, built for a single call, holds references to the
 * tables; its Run walks them one check after another, and each check appends to the same list
 * through Report. Some checks look at one table alone, others follow ids from one table into
 * another, such as level to zombie mix or weapon to level row. The messages of CheckTableRanges
 * come last. No check relies on an earlier one having passed, so each guards its own indexes and
 * lookups.
 */
#include "data/TableValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/LevelConfig.h"
#include "data/LevelPropExplodeRate.h"
#include "data/PlayerConfig.h"
#include "data/TableRangeChecks.h"
#include "data/TryWeaponRelevance.h"
#include "data/ValueBounds.h"
#include "data/WeaponConfig.h"
#include "data/WeaponImage.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "platform/core/Format.h"

namespace zp {
namespace {

constexpr int kKindCount = 16;         // zombie kinds 1..16 each have pool templates
// CheckKind rejects this kind in the wave lists, while CheckZombieKinds still demands a row for
// it, since its loop runs over all kinds from 1 to kKindCount.
constexpr int kKindWithoutTemplate = 5;
constexpr int kStartPlayerLevel = 101;
constexpr int kFirstLevelAlwaysDropping = 4;  // every kill drops a prop until the prop guide is done
// The list has a hole: 106 is not in it, so a drop table that uses 106 is reported just like one
// that uses 200.
const std::set<int> kPropIds = {101, 102, 103, 104, 105, 107, 108};

// Weapons that must exist with a fixed type whatever the tables say. The text in how is spliced
// into the messages between commas, so it has to read as a noun phrase.
struct HandedOutWeapon {
    int id;
    WeaponType type;
    const char* how;
};
constexpr HandedOutWeapon kHandedOut[] = {
    {1007, WeaponType::Shoots, "the starting rifle"},
    {1014, WeaponType::HighHurt, "the tutorial's handgun"},
    {1001, WeaponType::MeleeAttackGroup, "the tutorial's shotgun"},
};

// Names a level row the same way in all messages; i must be a valid index, as it is not checked
// here.
std::string LevelRow(const std::vector<LevelInfo>& rows, std::size_t i) {
    return Format("row {} (id {}, level {})", i, rows[i].id, rows[i].level);
}

// Good for one run only: Run moves the collected messages out. It copies no table, so all of them
// must outlive the object.
class Validator {
public:
    Validator(const AllLevelConfig& levels, const AllZombieWeight& weights, const AllZombieConfig& zombies,
              const AllWeaponConfig& weapons, const AllWeaponLevelConfig& weaponLevels,
              const AllTryWeaponRelevance& relevances, const AllLevelPropExplodeRate& props,
              const AllPlayerConfig& players, const AllWeaponImage& images)
        : levels_(levels), weights_(weights), zombies_(zombies), weapons_(weapons), weaponLevels_(weaponLevels),
          relevances_(relevances), props_(props), players_(players), images_(images) {}

    // The order of the calls only sets the order of the messages. A check that finds bad data
    // reports it and leaves the rest to go on, so one run shows all it can find.
    std::vector<std::string> Run() {
        CheckLevelNumbers();
        CheckWaves();
        CheckMixesOfLevels();
        CheckMixRows();
        CheckZombieKinds();
        CheckWeapons();
        CheckWeaponLevels();
        CheckRelevances();
        CheckProps();
        CheckPlayer();
        // The loop variable is a non-const reference so that each string can be moved out of the
        // returned list rather than copied.
        for (std::string& problem : CheckTableRanges(levels_, weights_, zombies_, weapons_, weaponLevels_, players_)) {
            problems_.push_back(std::move(problem));
        }
        // A member is not moved implicitly on return, so without std::move the whole list would be
        // copied.
        return std::move(problems_);
    }

private:
    template <typename... Args>
    void Report(FormatString<Args...> format, Args&&... args) {
        problems_.push_back(Format(format, std::forward<Args>(args)...));
    }

    // The last mix with that id, as the weighted draw picks it.
    const WeightConfig* MixOf(int id, std::size_t* row) const {
        const WeightConfig* result = nullptr;
        // Runs to the end on purpose, so a later row replaces an earlier one: with ids 7, 8, 7 a
        // search for 7 gives row 2. Stopping at the first match would check a different mix from
        // the one drawn. *row is written only on a match, so callers must test the result for null
        // before they use it.
        for (std::size_t i = 0; i < weights_.weightConfigs.size(); ++i) {
            if (weights_.weightConfigs[i].id == id) {
                result = &weights_.weightConfigs[i];
                *row = i;
            }
        }
        return result;
    }

    // Levels must be numbered 1, 2, 3 and so on, with no repeats and no gaps, though the rows may
    // stand in any order.
    void CheckLevelNumbers() {
        const auto& rows = levels_.levelInfos;
        if (rows.empty()) {
            Report("AllLevelConfig: no levels");
            return;
        }
        // Each map goes from a value to the first row that holds it. emplace leaves an existing
        // entry alone, so a third repeat is still reported against the first row.
        std::map<int, std::size_t> byLevel, byId;
        int highest = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].level < 1) {
                Report("AllLevelConfig: {}: level numbers start at 1", LevelRow(rows, i));
                // A row with a bad number stays out of both maps and out of highest, so its id is
                // not compared with the others either.
                continue;
            }
            if (auto [it, added] = byLevel.emplace(rows[i].level, i); !added) {
                Report("AllLevelConfig: {}: level {} repeats row {}", LevelRow(rows, i), rows[i].level, it->second);
            }
            if (auto [it, added] = byId.emplace(rows[i].id, i); !added) {
                Report("AllLevelConfig: {}: id {} repeats row {}", LevelRow(rows, i), rows[i].id, it->second);
            }
            highest = std::max(highest, rows[i].level);
        }
        // The highest level has a row by definition, so the loop stops before it. Levels 1, 2 and
        // 4 give highest 4 and one message, for level 3. If no row had a usable number, highest is
        // 0 and nothing runs.
        for (int level = 1; level < highest; ++level) {
            if (!byLevel.count(level)) {
                Report("AllLevelConfig: no row for level {}: levels must run from 1 to {} without gaps", level,
                       highest);
            }
        }
    }

    // Checks each level's waves: there must be at least one, each with at least one zombie, and
    // the two area shares must leave a usable remainder for the third area.
    void CheckWaves() {
        const auto& rows = levels_.levelInfos;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelInfo& info = rows[i];
            if (info.counts.empty()) Report("AllLevelConfig: {}: the level has no waves", LevelRow(rows, i));
            for (std::size_t w = 0; w < info.counts.size(); ++w) {
                if (info.counts[w] < 1) {
                    Report("AllLevelConfig: {}: wave {} has {} zombies", LevelRow(rows, i), w, info.counts[w]);
                }
            }
            const float first = info.firstProportion;
            const float second = info.secondProportion;
            // The small margin lets through shares whose sum lands just above 1 through float
            // rounding, as decimal fractions often have no exact float value.
            if (first < 0 || second < 0 || first + second > 1.0f + 1e-6f) {
                Report("AllLevelConfig: {}: firstProportion {} and secondProportion {} must each be 0 or more and "
                       "add up to at most 1",
                       LevelRow(rows, i), first, second);
                // The split below makes sense only for valid shares, so a level with bad ones gets
                // this single message instead of one more per wave.
                continue;
            }
            // The spawn areas take truncate(share x size) places each in single
            // precision; the third area takes the rest, which must not be negative.
            for (std::size_t w = 0; w < info.counts.size(); ++w) {
                const int c = info.counts[w];
                // Each product is truncated on its own, as the spawn code does it. Shares 0.5 and
                // 0.25 of a wave of 10 give 5 + 2 = 7 places, which leaves 3 for the third area.
                // Rounding or adding before the cast would test a different split.
                const int places = static_cast<int>(first * static_cast<float>(c)) +
                                   static_cast<int>(second * static_cast<float>(c));
                if (places > c) {
                    Report("AllLevelConfig: {}: wave {} of {} leaves the third spawn area {} places",
                           LevelRow(rows, i), w, c, c - places);
                }
            }
        }
    }

    // The mix is found by the level's id, not by its level number, and entry w of the mix belongs
    // to wave w of the level. A mix with more entries than the level has waves is accepted.
    void CheckMixesOfLevels() {
        for (const LevelInfo& info : levels_.levelInfos) {
            std::size_t row = 0;
            const WeightConfig* mix = MixOf(info.id, &row);
            if (!mix) {
                Report("AllZombieWeight: no row for level {} (id {})", info.level, info.id);
                continue;
            }
            if (mix->zombieWeights.size() < info.counts.size()) {
                Report("AllZombieWeight: row {} (id {}): {} wave entries, but level {} has {} waves", row, mix->id,
                       mix->zombieWeights.size(), info.level, info.counts.size());
            }
            // The shorter length keeps both indexes in range after a shortage was reported, so the
            // waves that do have an entry are still checked.
            const std::size_t waves = std::min(mix->zombieWeights.size(), info.counts.size());
            for (std::size_t w = 0; w < waves; ++w) {
                const ZombieWeight& wave = mix->zombieWeights[w];
                const int size = info.counts[w];
                // The fixed kinds take their places first and the rest of the wave is drawn. With
                // 10 zombies and 3 fixed kinds, 7 are drawn and need at least one candidate; with
                // 10 fixed kinds the candidate list may be empty.
                const int fixed = static_cast<int>(wave.zombieTypeID.size());
                if (fixed > size) {
                    Report("AllZombieWeight: row {} (id {}), wave {}: {} fixed kinds, but wave {} of level {} has {} "
                           "zombies",
                           row, mix->id, w, fixed, w, info.level, size);
                } else if (fixed < size && wave.zombieModeID.empty()) {
                    Report("AllZombieWeight: row {} (id {}), wave {}: {} zombies to draw but no candidate kinds", row,
                           mix->id, w, size - fixed);
                }
            }
        }
    }

    // Shared by both kind lists of a wave; list is the column name shown in the message. The test
    // for the kind without a template comes first, so that kind gives one message whether or not
    // it has a row.
    void CheckKind(std::size_t row, const WeightConfig& mix, std::size_t w, int kind, const char* list) {
        if (kind == kKindWithoutTemplate) {
            Report("AllZombieWeight: row {} (id {}), wave {}: {} uses kind {}, which has no zombie template", row,
                   mix.id, w, list, kind);
        } else if (!zombies_.GetZombie(kind)) {
            Report("AllZombieWeight: row {} (id {}), wave {}: {} names kind {}, which has no row in AllZombieConfig",
                   row, mix.id, w, list, kind);
        }
    }

    // Goes through the mixes themselves, so rows that no level refers to are checked too.
    void CheckMixRows() {
        for (std::size_t row = 0; row < weights_.weightConfigs.size(); ++row) {
            const WeightConfig& mix = weights_.weightConfigs[row];
            for (std::size_t w = 0; w < mix.zombieWeights.size(); ++w) {
                const ZombieWeight& wave = mix.zombieWeights[w];
                const std::size_t n = wave.zombieModeID.size();
                for (int kind : wave.zombieModeID) CheckKind(row, mix, w, kind, "zombieModeIDText");
                for (int kind : wave.zombieTypeID) CheckKind(row, mix, w, kind, "zombieTypeString");
                if (wave.weight.size() < n) {
                    Report("AllZombieWeight: row {} (id {}), wave {}: {} weights for {} candidate kinds", row, mix.id,
                           w, wave.weight.size(), n);
                    // The loop below reads weight[k] for every k below n, which would run past the
                    // end of a short list. Surplus weights are allowed.
                    continue;
                }
                // The draw covers 0..S-1 while the intervals cover 0..S: a middle
                // candidate needs a weight of 1, the last one of 2, to be drawn at all.
                for (std::size_t k = 1; k < n; ++k) {
                    // With weights 0, 1, 2 the sum is 3 and the draws are 0, 1 and 2: 0 falls to
                    // the first candidate, 1 to the second, 2 to the third. With 0, 1, 1 the draws
                    // are only 0 and 1, so the last is never reached. The loop starts at 1 because
                    // the first candidate owns 0 even with weight 0. Writing k + 1 == n also
                    // avoids an unsigned n - 1.
                    const int needed = k + 1 == n ? 2 : 1;
                    if (wave.weight[k] < needed) {
                        Report("AllZombieWeight: row {} (id {}), wave {}: kind {} is never drawn with weight {} (needs "
                               "{} or more)",
                               row, mix.id, w, wave.zombieModeID[k], wave.weight[k], needed);
                    }
                }
            }
        }
    }

    // First asks for a row for each kind, then checks the rows one by one. A row's kind is its
    // quality, not its id; ids must be unique, while two rows with the same quality are not
    // reported.
    void CheckZombieKinds() {
        const auto& rows = zombies_.zombieConfigs;
        for (int kind = 1; kind <= kKindCount; ++kind) {
            if (!zombies_.GetZombie(kind)) Report("AllZombieConfig: no row for kind {}", kind);
        }
        std::map<int, std::size_t> byId;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ZombieConfig& z = rows[i];
            const std::string where = Format("row {} (id {}, quality {})", i, z.id, z.quality);
            if (auto [it, added] = byId.emplace(z.id, i); !added) {
                Report("AllZombieConfig: {}: id repeats row {}", where, it->second);
            }
            if (z.quality < 1 || z.quality > kKindCount) {
                Report("AllZombieConfig: {}: quality must be a kind from 1 to {}", where, kKindCount);
            }
            if (z.zombieModeid.empty()) Report("AllZombieConfig: {}: lists no models", where);
            for (int model : z.zombieModeid) {
                if (model < 1) Report("AllZombieConfig: {}: model {} names no template", where, model);
            }
            if (z.HP < 1) Report("AllZombieConfig: {}: HP must be above 0", where);
            // Written as a negated comparison so that a NaN is reported as well; scale <= 0 would
            // be false for it.
            if (!(z.scale > 0)) Report("AllZombieConfig: {}: scale must be above 0", where);
            if (z.moveSpeed < 0) Report("AllZombieConfig: {}: moveSpeed must not be negative", where);
        }
    }

    // Checks each weapon row and what other tables must hold for it, then the weapons the game
    // hands out by fixed id.
    void CheckWeapons() {
        const auto& rows = weapons_.weaponConfigs;
        std::map<int, std::size_t> byId;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const WeaponConfig& weapon = rows[i];
            const std::string where = Format("row {} (id {})", i, weapon.id);
            if (auto [it, added] = byId.emplace(weapon.id, i); !added) {
                Report("AllWeaponConfig: {}: id repeats row {}", where, it->second);
            }
            // Compared as a number because the enum field can hold a value that matches none of
            // its names. The test relies on MeleeAttackGroup and Chain being the lowest and
            // highest kinds.
            const int type = static_cast<int>(weapon.weaponType);
            if (type < static_cast<int>(WeaponType::MeleeAttackGroup) || type > static_cast<int>(WeaponType::Chain)) {
                Report("AllWeaponConfig: {}: weaponType {} is not a weapon kind (1 to 5)", where, type);
            }
            if (weapon.bulletCount <= 0) Report("AllWeaponConfig: {}: bulletCount must be above 0", where);
            if (!(weapon.recoveryTime > 0)) Report("AllWeaponConfig: {}: recoveryTime must be above 0", where);
            // A level past the bounds the range checks report (and its next would overflow).
            if (weapon.powerLevel < 1 || weapon.powerLevel > bounds::kMaxPowerLevel) continue;
            // An upgrade needs the row after the current one, so a weapon that starts at level 3
            // must have rows for 3 and 4. One that starts at the maximum needs a row one past it.
            for (int level : {weapon.powerLevel, weapon.powerLevel + 1}) {
                if (!weaponLevels_.GetWeaponLevelConfig(weapon.id, level)) {
                    Report("AllWeaponLevelConfig: no row for weapon {} at level {}, {} ({} of AllWeaponConfig)",
                           weapon.id, level,
                           level == weapon.powerLevel ? "its starting level" : "the level after its starting level",
                           where);
                }
            }
            if (!FirstRelevance(weapon.id)) {
                Report("AllTryWeaponRelevance: no row for weapon {} ({} of AllWeaponConfig)", weapon.id, where);
            }
            // Both pictures are required, each reported on its own; weapon 1007 needs 1007_UI and
            // 1007_z.
            for (const char* suffix : {"_UI", "_z"}) {
                if (!images_.GetSprite(weapon.id, suffix)) {
                    Report("AllWeaponImage: no picture {}{} for weapon {} ({} of AllWeaponConfig)", weapon.id, suffix,
                           weapon.id, where);
                }
            }
        }
        // Runs over the fixed list rather than the table, which is how a missing row gets noticed
        // at all.
        for (const HandedOutWeapon& given : kHandedOut) {
            const WeaponConfig* weapon = weapons_.GetWeaponConfig(given.id);
            if (!weapon) {
                Report("AllWeaponConfig: no row for weapon {}, {}", given.id, given.how);
            } else if (weapon->weaponType != given.type) {
                Report("AllWeaponConfig: weapon {}, {}, has weaponType {} instead of {}", given.id, given.how,
                       static_cast<int>(weapon->weaponType), static_cast<int>(given.type));
            }
        }
    }

    // Looked up without the lookup's debug log line.
    const TryWeaponRelevance* FirstRelevance(int id) const {
        // The first match wins, so a later row with the same id has no effect here. The pointer
        // leads into the table itself and is valid as long as the table is not changed.
        for (const TryWeaponRelevance& r : relevances_.tryWeaponRelevances) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }

    // The reverse of the level lookup in CheckWeapons: there a weapon lacks a level row, here a
    // level row belongs to no weapon.
    void CheckWeaponLevels() {
        const auto& rows = weaponLevels_.weaponLevelConfigs;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!weapons_.GetWeaponConfig(rows[i].id)) {
                Report("AllWeaponLevelConfig: row {} (id {}, levelID {}): weapon {} is not in AllWeaponConfig", i,
                       rows[i].id, rows[i].levelID, rows[i].id);
            }
        }
    }

    // maxLevel is looked up only when the weapon exists, which avoids a second message for the
    // same cause. nextID is checked in either case, and no value is exempt as an end mark: even
    // the last weapon of a chain must name an existing one.
    void CheckRelevances() {
        const auto& rows = relevances_.tryWeaponRelevances;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TryWeaponRelevance& r = rows[i];
            if (!weapons_.GetWeaponConfig(r.id)) {
                Report("AllTryWeaponRelevance: row {} (id {}): weapon {} is not in AllWeaponConfig", i, r.id, r.id);
            } else if (!weaponLevels_.GetWeaponLevelConfig(r.id, r.maxLevel)) {
                Report("AllTryWeaponRelevance: row {} (id {}): maxLevel {} has no row in AllWeaponLevelConfig", i,
                       r.id, r.maxLevel);
            }
            if (!weapons_.GetWeaponConfig(r.nextID)) {
                Report("AllTryWeaponRelevance: row {} (id {}): nextID {} is not in AllWeaponConfig", i, r.id,
                       r.nextID);
            }
        }
    }

    void CheckProps() {
        const auto& rows = props_.levelPropExplodeRates;
        // Collected on the way through the rows so that the loop at the end can find levels
        // without a drop table. The reverse, a table for a level that does not exist, is not
        // reported.
        std::set<int> levelsWithTable;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelPropExplodeRate& table = rows[i];
            levelsWithTable.insert(table.level);
            const std::string where = Format("row {} (level {})", i, table.level);
            for (std::size_t k = 0; k < table.propExplodeRate.size(); ++k) {
                const PropExplodeRate& prop = table.propExplodeRate[k];
                if (!kPropIds.count(prop.id)) {
                    Report("AllLevelPropExplodeRate: {}, prop {}: id {} is not a prop", where, k, prop.id);
                }
                if (prop.explodeRate < 0) {
                    Report("AllLevelPropExplodeRate: {}, prop {}: explodeRate must not be negative", where, k);
                }
            }
            // Rates of 0.5, 0.3 and 0.3 add up to 1.1 and are reported; the margin only absorbs
            // float rounding around exactly 1.
            if (table.GetMaxExplodeRate() > 1.0f + 1e-6f) {
                Report("AllLevelPropExplodeRate: {}: the drop rates add up to {}, more than 1", where,
                       table.GetMaxExplodeRate());
            }
            // Below this level an empty table is fine, since a kill may drop nothing there. From
            // it on, a guaranteed drop needs something to choose from.
            if (table.level >= kFirstLevelAlwaysDropping && table.propExplodeRate.empty()) {
                Report("AllLevelPropExplodeRate: {}: no props, but from level {} on a kill drops one until the prop "
                       "guide is done",
                       where, kFirstLevelAlwaysDropping);
            }
        }
        for (const LevelInfo& info : levels_.levelInfos) {
            if (!levelsWithTable.count(info.level)) {
                Report("AllLevelPropExplodeRate: no row for level {}", info.level);
            }
        }
    }

    void CheckPlayer() {
        const auto& rows = players_.playerConfigs;
        // Stays false for an empty table too, so that case is covered by the message about the
        // starting level.
        bool start = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].ID == kStartPlayerLevel) start = true;
            if (rows[i].HP < 1) Report("AllPlayerConfig: row {} (ID {}): HP must be above 0", i, rows[i].ID);
        }
        if (!start) Report("AllPlayerConfig: no row for player level {}, the starting level", kStartPlayerLevel);
    }

    // Borrowed, not owned: the caller keeps the tables alive and unchanged while Run works.
    const AllLevelConfig& levels_;
    const AllZombieWeight& weights_;
    const AllZombieConfig& zombies_;
    const AllWeaponConfig& weapons_;
    const AllWeaponLevelConfig& weaponLevels_;
    const AllTryWeaponRelevance& relevances_;
    const AllLevelPropExplodeRate& props_;
    const AllPlayerConfig& players_;
    const AllWeaponImage& images_;
    // Messages in the order they were found; empty means no rule was broken.
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> ValidateTables(const AllLevelConfig& levels, const AllZombieWeight& weights,
                                        const AllZombieConfig& zombies, const AllWeaponConfig& weapons,
                                        const AllWeaponLevelConfig& weaponLevels,
                                        const AllTryWeaponRelevance& relevances,
                                        const AllLevelPropExplodeRate& props, const AllPlayerConfig& players,
                                        const AllWeaponImage& images) {
    // The temporary Validator lives until the end of this statement, and the returned strings are
    // independent of it and of the tables, so no reference outlives the call.
    return Validator(levels, weights, zombies, weapons, weaponLevels, relevances, props, players, images).Run();
}

}  // namespace zp
