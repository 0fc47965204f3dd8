#pragma once

#include <cstdint>

#include "data/PlayerStatistics.h"

namespace zp {

// The player's statistics over every battle: counted in memory as the game
// plays (nothing allocates once a weapon has its entry) and written under
// "Statistics" when a battle ends and when coins change outside a battle,
// never per shot.
class Statistics {
public:
    static constexpr const char* StatisticsString = "Statistics";
    static constexpr int kKinds = 16;  // zombie kinds 1 to 16

    static PlayerStatistics record;

    // Reads the saved statistics (a damaged value is reported and replaced
    // by empty statistics) and makes room for every weapon of the table.
    static void Load();
    // Writes the record if it changed since the last write; false when the
    // write failed (the record stays in memory and is written next time).
    static bool Save();
    static bool Unsaved() { return dirty_; }

    static void Shot(std::int32_t weaponId);
    static void Hit(std::int32_t weaponId, bool head);
    static void Kill(std::int32_t qiality);
    static void Streak(std::int32_t number);
    static void LevelPassed();
    static void Played(double seconds);
    static void CoinsEarned(std::int64_t coins);
    static void CoinsSpent(std::int64_t coins);

    // The entry of a weapon, or nullptr when it never fired.
    static const WeaponStatistics* Weapon(std::int32_t id);
    static std::int32_t Kills(std::int32_t qiality);
    static std::int32_t TotalKills();

    // Empty statistics (a fresh run, tests).
    static void Reset();

private:
    static WeaponStatistics* Entry(std::int32_t weaponId);
    static bool dirty_;
};

}  // namespace zp
