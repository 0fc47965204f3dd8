/*
 * Both queries look the id up afresh in GameData's weapon table, so the answer follows the current
 * record.
 */
#include "data/WeaponUpgrade.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/WeaponLevelConfig.h"

namespace zp {

bool WeaponUpgradable(int id) {
    const WeaponConfig* weapon = GameData::allWeaponConfig.GetWeaponConfig(id);
    // A weapon at powerLevel 3 needs a level-table row for 4; without one it cannot be raised.
    return weapon && GameData::HaveWeapon(id) &&
           ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(id, weapon->powerLevel + 1);
}

WeaponType WeaponSlotKind(int id) {
    const WeaponConfig* weapon = id == 0 ? nullptr : GameData::allWeaponConfig.GetWeaponConfig(id);
    if (!weapon) return WeaponType::Null;
    return weapon->weaponType == WeaponType::repel ? WeaponType::Shoots : weapon->weaponType;
}

}  // namespace zp
