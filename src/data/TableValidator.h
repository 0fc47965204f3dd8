#pragma once

#include <string>
#include <vector>

namespace zp {

struct AllLevelConfig;
struct AllLevelPropExplodeRate;
struct AllPlayerConfig;
struct AllTryWeaponRelevance;
struct AllWeaponConfig;
struct AllWeaponImage;
struct AllWeaponLevelConfig;
struct AllZombieConfig;
struct AllZombieWeight;

// Checks that the loaded tables fit together the way the battle, the shop
// and the tutorial rely on (the tables carry no such checks themselves).
// Returns one message per broken rule, each starting with the table's name
// and naming the offending row (rows counted from 0, with their id or
// level); empty when the tables are fit to play.
std::vector<std::string> ValidateTables(const AllLevelConfig& levels, const AllZombieWeight& weights,
                                        const AllZombieConfig& zombies, const AllWeaponConfig& weapons,
                                        const AllWeaponLevelConfig& weaponLevels,
                                        const AllTryWeaponRelevance& relevances,
                                        const AllLevelPropExplodeRate& props, const AllPlayerConfig& players,
                                        const AllWeaponImage& images);

}  // namespace zp
