/*
 * Turns a fire request into a shot and keeps the ammunition behind it. Fire checks the count and
 * the cooldown flag, then hands over to the WeaponBuff strategy; the launch methods further down
 * take their projectiles from the bullet pool. ShootsFire and ShootRepelFire pair a tracer leaving
 * the muzzle with a bullet leaving the camera, and only the bullet is given attack, weapon id and
 * range here. While the weapon is held the energy fill is the master value, and Recovery
 * recomputes curBulletCount from it.
 */
#include "player/Weapon.h"

#include <algorithm>
#include <cmath>

#include "data/BattleTally.h"
#include "data/CheckedNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "player/Bullet.h"
#include "player/BulletPool.h"
#include "player/Crosshairs.h"
#include "player/ShotgunBullte.h"
#include "player/WeaponBuff.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr float kTracerTime = 1.5f;
// Timed waits end within 10 us, so float cooldowns match float frame steps.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Weapon::Weapon() : weaponBuff(&WeaponBuff::Instance) {}

// With a bar attached the image's own fill counts; fill_ is read only for a model without one.
float Weapon::EnergyFill() const { return energy ? energy->fillAmount() : fill_; }

void Weapon::EnergyFill(float value) {
    fill_ = Clamp01(value);
    if (energy) energy->fillAmount(fill_);
}

// An empty weapon calls StopFire even in mid-cooldown, whereas a negative count or a running
// cooldown drops the request without a call.
void Weapon::Fire(Vector3 position) {
    if (curBulletCount == 0) {
        StopFire();
        return;
    }
    if (curBulletCount < 0 || !IsShoot) return;
    if (animator) animator->Play("Fire");
    ShootBullet(position);
    BattleTally::Shot(id);
    // Checked again because this shot may have spent the last unit.
    if (curBulletCount == 0) StopFire();
}

void Weapon::ShootBullet(Vector3 point) {
    WeaponBuff* buff = weaponBuff ? weaponBuff : &WeaponBuff::Instance;
    buff->ShootBullet(*this, point);
}

void Weapon::StartCooldown() {
    IsShoot = false;
    readyAt_ = scene().time().time + bulletTime;
}

void Weapon::Update() {
    // The slack matters because 0.1f is slightly more than 0.1: after a shot at 2.0 s, a frame at
    // 2.1 s would otherwise just miss readyAt_ and the shot would slip a frame.
    if (!IsShoot && scene().time().time + kTimeSlack >= readyAt_) IsShoot = true;
}

// Fill and count go up together: with the count alone raised, the next step of Recovery would
// overwrite it from the old fill.
void Weapon::ResetBullte() {
    EnergyFill(1.0f);
    curBulletCount = allBulletCount;
}

void Weapon::ShowCrosshairs() {
    if (crosshairs) crosshairs->Show();
}

void Weapon::HideCrosshairs() {
    if (crosshairs) crosshairs->Hide();
}

void Weapon::showOutOfRange() {
    if (outOfRange) outOfRange->SetActive(true);
}

void Weapon::HideOutOfRange() {
    if (outOfRange) outOfRange->SetActive(false);
}

void Weapon::PlayParticleSystem() {
    for (const Ref<ParticleSystem>& muzzle : muzzles) {
        if (muzzle) muzzle->Play();
    }
}

void Weapon::OnEnable() {
    // A cooldown still running when the weapon was put away does not carry over.
    IsShoot = true;
    // A hideTime of 0 stands for never put away, so the first activation starts full.
    if (hideTime == 0) {
        curBulletCount = allBulletCount;
        EnergyFill(1.0f);
    } else if (allBulletCount > 0 && bulletRecoveryTime > 0) {
        // Put away, a weapon regains one unit per bulletRecoveryTime seconds.
        const double away = scene().time().time - hideTime;
        // Part units are dropped: 7 s away at 2 s per unit gives 3, so 10 of 30 becomes 13.
        const std::int32_t regained = TruncateToInt32(away / bulletRecoveryTime);
        curBulletCount = std::min(AddSaturating(curBulletCount, regained), allBulletCount);
        EnergyFill(curBulletCount == 0 ? 0.0f
                                       : static_cast<float>(curBulletCount) / static_cast<float>(allBulletCount));
    }
    ShowCrosshairs();
    StartCoroutine(Recovery());
}

void Weapon::OnDisable() {
    hideTime = static_cast<float>(scene().time().time);
    HideCrosshairs();
}

Routine Weapon::Recovery() {
    co_await NextPhysicsStep();
    for (;;) {
        bool pause = false;
        // Also keeps the divisors below above zero. With 20 units, a bulletRecoveryTime of 0.5 and
        // a 0.02 s step, refill is 0.004, so 250 steps (5 s) fill the bar.
        if (allBulletCount > 0 && bulletRecoveryTime > 0) {
            // A full refill from empty takes allBulletCount × bulletRecoveryTime² seconds.
            const float refill = (1.0f / static_cast<float>(allBulletCount) / bulletRecoveryTime) /
                                 (bulletRecoveryTime / Time::fixedDeltaTime);
            if (EnergyFill() == 0.0f) {
                if (overBullteEffect) overBullteEffect->SetActive(true);
                pause = true;
            }
            // The effect stays until a whole unit is back, not just until the fill leaves 0.
            if (curBulletCount > 0 && overBullteEffect) overBullteEffect->SetActive(false);
            // An empty bar stands still for a second before it refills.
            if (pause) co_await WaitSeconds(1.0f);
            EnergyFill(EnergyFill() + refill);
            // The fraction survives in the fill: 0.37 of 10 units is 3 shots, with 0.7 of a unit
            // kept towards the fourth.
            curBulletCount = TruncateToInt32(EnergyFill() * static_cast<float>(allBulletCount));
        }
        co_await NextPhysicsStep();
    }
}

void Weapon::ShotgunFire(Vector3 position) {
    // The camera is checked before the pool is asked, so no blast is taken that could not be
    // placed.
    if (!bulletPool || !Camera::Main()) return;
    ShotgunBullte* blast = bulletPool->GetShotgunBullte();
    if (!blast) return;
    GameObject* eye = Camera::Main()->gameObject();
    GameObject* object = blast->gameObject();
    object->position(eye->position());
    const Vector3 direction = position - eye->position();
    // A target practically at the eye gives no usable direction; the blast then keeps the rotation
    // it had.
    if (direction.SqrMagnitude() > 1e-8f) object->rotation(Quaternion::LookRotation(direction));
    blast->SetAttack(attack);
    blast->SetWeaponId(id);
    blast->SetDistance(shootDistace);
    blast->SetShootSpeed(shootSpeed);
    blast->Fire();
}

void Weapon::ShootsFire(Vector3 point) {
    ShootVirtualBullte();
    ShootEntityBullte(point);
}

void Weapon::ShootRepelFire(Vector3 point) {
    ShootVirtualRepelBullte();
    ShootEntityRepelFire(point);
}

// The rotation has to be set before the velocity, which follows the tracer's forward axis. At a
// shootSpeed of 100 it can cover 150 units before it is recycled.
void Weapon::LaunchTracer(GameObject* tracer) {
    if (!tracer) return;
    if (shootPosition) {
        tracer->rotation(shootPosition->rotation());
        tracer->position(shootPosition->position());
    }
    if (auto* body = tracer->GetComponent<PhysicsBody>()) {
        body->velocity = tracer->forward() * static_cast<float>(shootSpeed);
    }
    ObjectPoolManager::Instance->DelayedRecycle(tracer, kTracerTime);
}

void Weapon::ShootVirtualBullte() {
    if (bulletPool) LaunchTracer(bulletPool->GetBullet());
}

void Weapon::ShootVirtualRepelBullte() {
    if (bulletPool) LaunchTracer(bulletPool->GetRepelBullet());
}

// Aims by the crosshair's screen position, or the canvas centre without one. The bullet is turned
// first because its velocity is read from forward().
void Weapon::LaunchEntity(Bullet* bullet) {
    if (!bullet || !Camera::Main()) return;
    // Along the line of sight through the crosshair, whatever the muzzle's direction.
    Vector2 screen = kCanvasSize / 2;
    if (crosshairs && crosshairs->point) {
        if (auto* rect = crosshairs->point->gameObject()->GetComponent<RectTransform>()) {
            screen = rect->ScreenPosition();
        }
    }
    const ScreenProjection view = ScreenProjection::Of(*Camera::Main());
    const ScreenProjection::Ray ray = view.ScreenPointToRay(screen);
    GameObject* object = bullet->gameObject();
    object->rotation(Quaternion::LookRotation(ray.direction));
    bullet->attack = attack;
    bullet->weaponId = id;
    object->position(Camera::Main()->gameObject()->position());
    bullet->distance = shootDistace;
    bullet->Show();
    if (auto* body = object->GetComponent<PhysicsBody>()) {
        body->velocity = object->forward() * static_cast<float>(shootSpeed);
    }
}

// The target point is ignored; LaunchEntity works out its own line of sight.
void Weapon::ShootEntityBullte(Vector3) {
    if (bulletPool) LaunchEntity(bulletPool->GetBulletEntity());
}

void Weapon::ShootEntityRepelFire(Vector3) {
    if (bulletPool) LaunchEntity(bulletPool->GetBulletRepelEntity());
}

}  // namespace zp
