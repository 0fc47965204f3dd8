#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class Bullet;

// A scatter blast whose children are the pellets. Each pellet's forward axis
// in the template fixes its place in the spread. A pellet that has hit or
// expired goes out; once the last one is out the blast goes out too and
// waits, in the weapon's BulletPool, for the next shot.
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
    // The pellets back at the blast's middle in their places in the spread,
    // in again (they wake when the blast does).
    void Rearm();
    // Room for the pellets' turns, made as the blast is built (a blast made
    // ahead wakes at its first shot, in play).
    void MakeRoomForSpread() { spread_.reserve(bullets.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Quaternion> spread_;  // each pellet's turn in the blast, as made
};

}  // namespace zp
