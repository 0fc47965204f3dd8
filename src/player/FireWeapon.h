#pragma once

#include "platform/core/Ref.h"
#include "player/Weapon.h"

namespace zp {

class ParticleSystem;

// The flame weapon: its hits are a scatter blast, and it spends ammunition
// even while the infinite-energy boost lasts (it bypasses the weapon buff).
class FireWeapon : public Weapon {
public:
    Ref<ParticleSystem> fireMuzzle1, fireMuzzle2, fireMuzzle3;

    void StopFire() override;
    void ShootBullet(Vector3 position) override;
};

}  // namespace zp
