/*
 * Fires by spending one unit and launching a scatter blast with muzzle flames. The cooldown, shake
 * and sound follow even when the last unit brings no blast.
 */
#include "player/FireWeapon.h"

#include "platform/render/ParticleSystem.h"
#include "player/Crosshairs.h"
#include "presentation/Shake.h"
#include "presentation/SoundManager.h"

namespace zp {

void FireWeapon::ShootBullet(Vector3 position) {
    curBulletCount -= 1;
    // Skipped for a zero total, which would divide by zero. With 49 of 50 left the fill is 0.98.
    if (allBulletCount > 0) EnergyFill(static_cast<float>(curBulletCount) / static_cast<float>(allBulletCount));
    // The last unit is spent without a blast.
    if (curBulletCount >= 1) {
        for (const Ref<ParticleSystem>& flame : {fireMuzzle1, fireMuzzle2, fireMuzzle3}) {
            if (flame) flame->Play();
        }
        if (crosshairs) crosshairs->FireAnimation(bulletTime);
        ShotgunFire(position);
    }
    StartCooldown();
    Shake::ShakeDuration(15);
    SoundManager::Instance->PlayFireWeaponSound();
}

void FireWeapon::StopFire() {
    for (const Ref<ParticleSystem>& flame : {fireMuzzle1, fireMuzzle2, fireMuzzle3}) {
        if (flame) flame->Stop();
    }
}

}  // namespace zp
