/*
 * Finds a weapon row by id through one const search that the mutable overload reuses.
 */
#include "data/WeaponConfig.h"

namespace zp {

const WeaponConfig* AllWeaponConfig::GetWeaponConfig(int id) const {
    for (const WeaponConfig& config : weaponConfigs) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

WeaponConfig* AllWeaponConfig::GetWeaponConfig(int id) {
    // The cast to const selects the other overload; without it this function would call itself.
    return const_cast<WeaponConfig*>(static_cast<const AllWeaponConfig&>(*this).GetWeaponConfig(id));
}

}  // namespace zp
