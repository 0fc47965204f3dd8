/*
 * Launches a scatter blast's pellets together and readies the blast for reuse. Attack, weapon id
 * and distance go straight into the pellets, but the speed is kept here until Fire turns it into
 * velocities, so it must be set first. Awake records each pellet's turn, Rearm restores it, and
 * Update switches the blast off once no pellet is active.
 */
#include "player/ShotgunBullte.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "player/Bullet.h"

namespace zp {

void ShotgunBullte::SetAttack(int value) {
    for (const Ref<Bullet>& bullet : bullets) {
        if (bullet) bullet->attack = value;
    }
}

void ShotgunBullte::SetWeaponId(std::int32_t id) {
    for (const Ref<Bullet>& bullet : bullets) {
        if (bullet) bullet->weaponId = id;
    }
}

void ShotgunBullte::SetDistance(float value) {
    for (const Ref<Bullet>& bullet : bullets) {
        if (bullet) bullet->distance = value;
    }
}

void ShotgunBullte::SetShootSpeed(int speed) { shootSpeed = speed; }

void ShotgunBullte::Fire() {
    for (const Ref<Bullet>& bullet : bullets) {
        if (bullet) UnitFire(*bullet);
    }
}

void ShotgunBullte::UnitFire(Bullet& bullet) {
    if (auto* body = bullet.gameObject()->GetComponent<PhysicsBody>()) {
        body->velocity = bullet.gameObject()->forward() * static_cast<float>(shootSpeed);
    }
}

void ShotgunBullte::Awake() {
    spread_.clear();
    for (const Ref<Bullet>& bullet : bullets) {
        // An empty slot still gets an entry, so spread_[i] keeps matching bullets[i] in Rearm.
        spread_.push_back(bullet ? bullet->gameObject()->localRotation() : Quaternion::Identity());
    }
}

void ShotgunBullte::Rearm() {
    // Until Awake has run, spread_ is empty and this loop leaves the pellets untouched.
    for (std::size_t i = 0; i < bullets.size() && i < spread_.size(); ++i) {
        Bullet* bullet = bullets[i].Get();
        if (!bullet) continue;
        GameObject* pellet = bullet->gameObject();
        pellet->localPosition(Vector3::Zero());
        // Nothing turns a pellet in flight; set only if something did (the
        // setter normalises, which a turn as made needs not).
        if (!(pellet->localRotation() == spread_[i])) pellet->localRotation(spread_[i]);
        pellet->SetActive(true);
    }
}

void ShotgunBullte::Update() {
    for (const Ref<Bullet>& bullet : bullets) {
        // Empty slots count as out, so they cannot keep the blast active.
        if (bullet && bullet->gameObject()->activeSelf()) return;
    }
    gameObject()->SetActive(false);
}

}  // namespace zp
