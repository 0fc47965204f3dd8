#pragma once

// The one list of bounds on the numbers the game reads, from the tables and
// from the save alike: what each value may be for the game to live with it.
// The table checks (TableRangeChecks) and the save checks (SaveChecks) both
// take their limits from here, so a value the tables may hold is one the
// save may hold, and neither can make the game build without end or
// overflow its arithmetic.

#include <cstdint>

namespace zp::bounds {

// The player's hit points: the battle's heads-up display builds one heart
// object for each.
inline constexpr std::int32_t kMaxPlayerHP = 1000;
// A weapon's upgrade levels (the weapon level table's levelID, a saved
// powerLevel): the game asks for the level after the current one.
inline constexpr std::int32_t kMaxPowerLevel = 1000;
// Damage of one bullet (a weapon's attack, a weapon level's hurt): at least
// 1 so that every blow does something; at most a value whose head-shot
// double with the ±10 % spread stays within 32 bits.
inline constexpr std::int32_t kMinDamage = 1;
inline constexpr std::int32_t kMaxDamage = 100'000'000;
// Zombies of one level, the sum of its waves: each is an object of the pool.
inline constexpr std::int64_t kMaxLevelZombies = 100'000;
// Bullets of one load (a weapon's bulletCount, a level's bulletTotal).
inline constexpr std::int32_t kMaxBullets = 100'000;
// The level played next: it rises by 1 or 2 with each win, also past the
// last level (which is then played again).
inline constexpr std::int32_t kMaxUnlockLevel = 1'000'000;
// The slot of the last tried weapon: 0 rifle, 1 handgun, 2 shotgun.
inline constexpr std::int32_t kMaxSelectIndex = 2;
// Game seconds in battle, a sum the statistics keep: a hundred years.
inline constexpr double kMaxSecondsPlayed = 100.0 * 365.25 * 24 * 3600;

}  // namespace zp::bounds
