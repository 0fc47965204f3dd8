#pragma once

#include "platform/core/Math.h"

namespace zp {

class Weapon;

// How a shot spends ammunition: a stateless strategy, one shared instance
// per class, swapped on the weapon by assignment.
class WeaponBuff {
public:
    static WeaponBuff Instance;

    virtual ~WeaponBuff() = default;
    // Spends one unit, then carries the shot out.
    virtual void ShootBullet(Weapon& weapon, Vector3 point);
    // Muzzle flash, crosshair, energy bar, cooldown, then the launch by kind.
    void ShootBulletManifestation(Weapon& weapon, Vector3 point);
};

// Installed when the infinite-energy boost ends: the ordinary spending.
class WeaponNullBuff : public WeaponBuff {
public:
    static WeaponNullBuff Instance;

    void ShootBullet(Weapon& weapon, Vector3 point) override;
};

// While the infinite-energy boost lasts: shots spend nothing.
class WeaponEnergyBuff : public WeaponBuff {
public:
    static WeaponEnergyBuff Instance;

    void ShootBullet(Weapon& weapon, Vector3 point) override;
};

}  // namespace zp
