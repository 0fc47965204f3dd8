#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/WeaponType.h"

namespace zp {

// One weapon. The saved copy of the table (kept in the save store as JSON
// through VisitFields) also carries the weapon's progress in `powerLevel`.
struct WeaponConfig {
    std::int32_t id = 0;  // four-digit weapon id
    WeaponType weaponType{};  // value-initialised to 0: "no kind" for a blank record
    std::string name;         // display name
    std::int32_t attack = 0;  // damage of one bullet at the base level
    float attackSpeed = 0;    // time between two shots, ms
    std::int32_t bulletCount = 0;  // bullets (energy) in a full load
    float reloadButtletTime = 0;   // reload time, ms; no effect on weapons
    float recoveryTime = 0;        // bullet recovery time, handed to the weapon unchanged
    std::int32_t unlockLevel = 0;  // unlocks once this level has been passed
    std::int32_t powerLevel = 0;   // current upgrade level
    std::int32_t upLevelCoins = 0; // upgrade price, filled when a leveled copy is built
};

template <typename V>
void VisitFields(WeaponConfig& r, V&& v) {
    v("id", r.id);
    v("weaponType", r.weaponType);
    v("name", r.name);
    v("attack", r.attack);
    v("attackSpeed", r.attackSpeed);
    v("bulletCount", r.bulletCount);
    v("reloadButtletTime", r.reloadButtletTime);
    v("recoveryTime", r.recoveryTime);
    v("unlockLevel", r.unlockLevel);
    v("powerLevel", r.powerLevel);
    v("upLevelCoins", r.upLevelCoins);
}

struct AllWeaponConfig {
    std::vector<WeaponConfig> weaponConfigs;

    // The first row with that id, or nullptr. The mutable overload serves
    // the saved working copy, whose powerLevel changes with upgrades.
    WeaponConfig* GetWeaponConfig(int id);
    const WeaponConfig* GetWeaponConfig(int id) const;
};

template <typename V>
void VisitFields(AllWeaponConfig& r, V&& v) {
    v("weaponConfigs", r.weaponConfigs);
}

}  // namespace zp
