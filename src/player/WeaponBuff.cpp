/*
 * Carries out one shot on a weapon, with the spending of ammunition kept apart from the rest.
 * Weapon::ShootBullet calls the installed strategy; each variant ends in ShootBulletManifestation,
 * which sets the bar, starts the cooldown and launches through the weapon's own methods. The
 * strategies hold no state, so all weapons can share the static instances.
 */
#include "player/WeaponBuff.h"

#include "player/Crosshairs.h"
#include "player/Gatlin.h"
#include "player/Weapon.h"
#include "presentation/Shake.h"
#include "presentation/SoundManager.h"

namespace zp {

WeaponBuff WeaponBuff::Instance;
WeaponNullBuff WeaponNullBuff::Instance;
WeaponEnergyBuff WeaponEnergyBuff::Instance;

namespace {
constexpr int kShakeMilliseconds = 15;
}  // namespace

void WeaponBuff::ShootBullet(Weapon& weapon, Vector3 point) {
    // The unit is taken first because the bar is set from the new count: a shot from 10 of 10
    // leaves 9 and a fill of 0.9.
    weapon.curBulletCount -= 1;
    ShootBulletManifestation(weapon, point);
}

void WeaponBuff::ShootBulletManifestation(Weapon& weapon, Vector3 point) {
    weapon.PlayParticleSystem();
    if (weapon.crosshairs) weapon.crosshairs->FireAnimation(weapon.bulletTime);
    if (weapon.allBulletCount > 0) {
        // Recovery derives the count from the fill, so without this write the spent unit would
        // come back at a following physics step.
        weapon.EnergyFill(static_cast<float>(weapon.curBulletCount) / static_cast<float>(weapon.allBulletCount));
    }
    weapon.StartCooldown();
    switch (weapon.weaponType) {
        case WeaponType::MeleeAttackGroup:
            weapon.ShotgunFire(point);
            Shake::ShakeDuration(kShakeMilliseconds);
            SoundManager::Instance->PlayMeleeAttackGroupSound();
            break;
        case WeaponType::Shoots:
            Shake::ShakeDuration(kShakeMilliseconds);
            // A Gatlin shares the rifle's launch and differs here only in its sound.
            if (dynamic_cast<Gatlin*>(&weapon)) {
                SoundManager::Instance->PlayGatlinSound();
            } else {
                SoundManager::Instance->PlayRifleSound();
            }
            weapon.ShootVirtualBullte();
            weapon.ShootEntityBullte(point);
            break;
        case WeaponType::HighHurt:
            Shake::ShakeDuration(kShakeMilliseconds);
            SoundManager::Instance->PlayHightHurtSound();
            weapon.ShootVirtualBullte();
            weapon.ShootEntityBullte(point);
            break;
        case WeaponType::repel:
            Shake::ShakeDuration(kShakeMilliseconds);
            SoundManager::Instance->PlayRepelSound();
            weapon.ShootVirtualRepelBullte();
            weapon.ShootEntityRepelFire(point);
            break;
        // These kinds launch nothing here, though the flash, the bar and the cooldown above have
        // already been handled.
        case WeaponType::Chain:
        case WeaponType::Null:
            break;
    }
}

void WeaponNullBuff::ShootBullet(Weapon& weapon, Vector3 point) { WeaponBuff::ShootBullet(weapon, point); }

// Leaving out the decrement is the whole difference. Weapon::Fire still turns away a weapon whose
// count is zero, so the boost does not let an empty one shoot.
void WeaponEnergyBuff::ShootBullet(Weapon& weapon, Vector3 point) { ShootBulletManifestation(weapon, point); }

}  // namespace zp
