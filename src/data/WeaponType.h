#pragma once

#include <cstdint>

namespace zp {

// The kind of a weapon: decides its slot (shotgun, rifle or handgun list)
// and how a shot is carried out. There is no value 0.
enum class WeaponType : std::int32_t {
    MeleeAttackGroup = 1,  // scatter weapons (shotguns, the flame weapon); slot 2
    Shoots = 2,            // rifles and the rotary gun; slot 0
    HighHurt = 3,          // handguns; slot 1
    repel = 4,             // knock-back gun
    Chain = 5,             // no shot behaviour of its own
    Null = 6,              // no weapon kind
};

// The player's firing mode, held by the HUD's mode switch.
enum class ShootMode : std::int32_t {
    SingleShot = 0,    // fire only while a zombie is under the crosshair
    RepeaterShot = 1,  // fire continuously while the finger is down
};

}  // namespace zp
