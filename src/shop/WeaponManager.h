#pragma once

#include "platform/Component.h"

namespace zp {

// The weapon catalogue. It does not publish itself: start-up does.
class WeaponManager : public Component {
public:
    static WeaponManager* Instance;

    // Arms the player's slots from the saved choices before a battle.
    void InitWeapon();
};

}  // namespace zp
