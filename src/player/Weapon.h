#pragma once

#include <cstdint>
#include <vector>

#include "data/WeaponType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class Animator;
class BulletPool;
class Crosshairs;
class GameObject;
class Image;
class ParticleSystem;
class WeaponBuff;

// A weapon model at the post. It turns the player's decision to fire into a
// shot: cooldown and ammunition checks, muzzle flash, crosshair animation,
// vibration, sound and the launch by kind. Ammunition is an energy store that
// refills while held and, at another rate, while put away; there is no reload.
class Weapon : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;  // the cooldown
    std::int32_t id = 0;
    std::int32_t powerLevel = 1;
    std::int32_t attack = 0;
    std::int32_t shootSpeed = 100;  // world units per second of tracers, bullets and pellets
    float bulletTime = 0.1f;        // s between two shots
    std::int32_t curBulletCount = 0;
    std::int32_t allBulletCount = 0;
    float shootDistace = 100.0f;  // range, copied into every bullet
    WeaponType weaponType = WeaponType::Null;
    float bulletRecoveryTime = 1.0f;
    std::vector<Ref<ParticleSystem>> muzzles;
    Ref<Animator> animator;
    Ref<Crosshairs> crosshairs;
    Ref<BulletPool> bulletPool;
    Ref<GameObject> shootPosition;
    Ref<GameObject> overBullteEffect;
    Ref<GameObject> outOfRange;
    bool IsShoot = true;  // false while the cooldown runs
    Ref<Image> energy;    // its fill is the ammunition level between physics steps
    float hideTime = 0;   // game time it was last put away
    WeaponBuff* weaponBuff = nullptr;  // shared strategy; the plain one when null

    Weapon();

    // One shot request aimed at a world point; at most one shot per bulletTime.
    void Fire(Vector3 position);
    virtual void StopFire() {}
    virtual void ShootBullet(Vector3 point);
    void ResetBullte();
    void ShowCrosshairs();
    void HideCrosshairs();
    void showOutOfRange();
    void HideOutOfRange();

    void ShotgunFire(Vector3 position);
    void ShootsFire(Vector3 point);
    void ShootRepelFire(Vector3 point);
    void ShootVirtualBullte();
    void ShootEntityBullte(Vector3 point);
    void ShootVirtualRepelBullte();
    void ShootEntityRepelFire(Vector3 point);
    void PlayParticleSystem();

    // The energy fill (kept within 0..1); a model without a bar keeps its own.
    float EnergyFill() const;
    void EnergyFill(float value);
    // IsShoot false for bulletTime seconds of game time.
    void StartCooldown();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Recovery();
    void LaunchEntity(class Bullet* bullet);
    void LaunchTracer(GameObject* tracer);

    float fill_ = 1.0f;
    double readyAt_ = 0;  // game time the cooldown ends
};

}  // namespace zp
