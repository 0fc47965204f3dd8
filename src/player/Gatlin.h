#pragma once

#include "platform/core/Ref.h"
#include "player/Weapon.h"

namespace zp {

class GameObject;

// The rotary gun of the rapid-fire boost: its barrel turns while it fires.
class Gatlin : public Weapon {
public:
    static constexpr Ticks kTicks = Weapon::kTicks | Ticks::FixedUpdate;  // and the barrel spin
    Ref<GameObject> muzzle;  // the rotating barrel
    float angleSpeed = 30.0f;  // degrees per physics step while firing
    float speed = 0;           // the current turn per physics step

    void StopFire() override;
    void ShootBullet(Vector3 point) override;

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace zp
