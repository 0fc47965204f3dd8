#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zp {

struct AllWeaponConfig;
struct GameSettings;
struct PlayerInfo;
struct PlayerStatistics;

// Saved values that read as JSON of the right shape but are no progress the
// tables can play: each returns the reason (naming the field), or nothing.
// The save store then treats the value as damaged: reported, its text kept
// under KEY.corrupt, and the default used.

// unlockLevel outside 1 to its bound, a selectIndex that is no slot, a
// playerLevel without a row in the player table, negative coins, a selected
// weapon that is not in the weapon table (bounds: data/ValueBounds.h).
std::optional<std::string> CheckPlayerInfo(const PlayerInfo& info);

// A weapon list ("WeaponList", "NewUnLockWeaponList") naming a weapon that
// is not in the weapon table.
std::optional<std::string> CheckWeaponIds(const std::vector<std::int32_t>& ids);

// The saved working copy of the weapon table: every row a weapon of the
// shipped table, of a weapon kind, with the shipped table's ranges, at a
// power level the weapon level table has, and no weapon twice.
std::optional<std::string> CheckSavedWeaponTable(const AllWeaponConfig& table);

// The settings ("Settings"): a value the settings panel cannot set (a volume
// outside 0..1, a sensitivity outside 0.5..2, a frame-rate cap other than 30
// or 60).
std::optional<std::string> CheckGameSettings(const GameSettings& settings);
// The saved statistics: a negative count or time, a zombie kind outside 1 to
// 16, or a weapon or kind listed twice.
std::optional<std::string> CheckStatistics(const PlayerStatistics& stats);

}  // namespace zp
