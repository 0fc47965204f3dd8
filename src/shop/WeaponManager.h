#pragma once

#include <cstdint>

#include "data/WeaponConfig.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

// The weapon catalogue. It does not publish itself: start-up does.
class WeaponManager : public SceneSingleton<WeaponManager, Publication::ByOthers> {
public:
    static constexpr std::int32_t kRotaryGunID = 2001;

    // The player's slots at battle start, copied from the saved record.
    std::int32_t handgunID = 0, rifleID = 0, scaterID = 0;

    // Arms the player's slots from the saved choices before a battle.
    void InitWeapon();
    void InitPlyerWeapon();
    void InitWeaponID();
    // The saved row of a weapon, or a blank record (id 0) when there is none.
    static WeaponConfig GetWeaponConfig(int id);
    // The saved row overlaid with the level row at its current upgrade level.
    static WeaponConfig GetLevelWeaponInfo(int id);
    // Puts `id` into the player record's choice of that kind (rifle,
    // handgun or shotgun; other kinds are ignored). The caller saves.
    void UnlockWeapon(WeaponType weaponType, int id);
};

}  // namespace zp
