#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zp {

struct AllLevelConfig;
struct AllPlayerConfig;
struct AllWeaponConfig;
struct AllWeaponLevelConfig;
struct AllZombieConfig;
struct AllZombieWeight;
struct WeaponConfig;

// Ranges of the table values, beyond their types: what keeps a battle
// finite and the arithmetic on the values within 32 bits. Each message names
// the file, the row (counted from 0, with its keys) and the field, e.g.
//   AllZombieConfig.json: row 3 (id 104, quality 4), field "HP": 0 must be above 0
std::vector<std::string> CheckTableRanges(const AllLevelConfig& levels, const AllZombieWeight& weights,
                                          const AllZombieConfig& zombies, const AllWeaponConfig& weapons,
                                          const AllWeaponLevelConfig& weaponLevels, const AllPlayerConfig& players);

// The ranges of one weapon row, shared by the shipped table and the copy in
// the save; "field \"attack\": -1 must be 0 or more", or nothing.
std::optional<std::string> CheckWeaponRanges(const WeaponConfig& weapon);

// Every zombie model must name a template the scene has.
std::vector<std::string> CheckZombieModels(const AllZombieConfig& zombies, const std::vector<int>& modelsWithTemplate);

}  // namespace zp
