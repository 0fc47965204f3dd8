/*
 * Finds a weapon's row by id and upgrade level together, scanning to the end so a later duplicate
 * wins.
 */
#include "data/WeaponLevelConfig.h"

namespace zp {

const WeaponLevelConfig* AllWeaponLevelConfig::GetWeaponLevelConfig(int id, int level) const {
    const WeaponLevelConfig* result = nullptr;
    for (const WeaponLevelConfig& config : weaponLevelConfigs) {
        if (config.id == id && config.levelID == level) result = &config;
    }
    return result;
}

}  // namespace zp
