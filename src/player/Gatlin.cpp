/*
 * Turns the barrel in physics steps while `speed` is not zero. A shot sets the speed and StopFire
 * clears it, so the spin lasts between shots.
 */
#include "player/Gatlin.h"

#include "platform/core/GameObject.h"

namespace zp {

void Gatlin::OnEnable() {
    Weapon::OnEnable();
    // The next recovery step makes the count full.
    EnergyFill(1.0f);
}

void Gatlin::ShootBullet(Vector3 point) {
    Weapon::ShootBullet(point);
    speed = angleSpeed;
}

void Gatlin::StopFire() { speed = 0; }

void Gatlin::FixedUpdate() {
    if (speed == 0 || !muzzle) return;
    GameObject* barrel = muzzle.Get();
    barrel->localRotation(barrel->localRotation() * Quaternion::AngleAxis(speed, Vector3::Up()));
}

}  // namespace zp
