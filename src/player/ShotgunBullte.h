#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Bullet;

// A scatter blast: a fresh copy per shot whose children are the pellets.
// Each pellet's forward axis in the template fixes its place in the spread;
// the blast goes away by itself once its last pellet has hit or expired.
class ShotgunBullte : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    std::int32_t shootSpeed = 0;
    std::vector<Ref<Bullet>> bullets;

    void SetAttack(int value);
    void SetWeaponId(std::int32_t id);
    void SetDistance(float value);
    void SetShootSpeed(int speed);
    void Fire();
    void UnitFire(Bullet& bullet);

protected:
    void Update() override;
};

}  // namespace zp
