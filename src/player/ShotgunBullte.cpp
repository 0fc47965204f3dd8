/*
 * Passes one shot's values on to its pellets, launches them together and destroys the blast object
 * once it has no children. Empty pellet references are skipped throughout.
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

// Call before Fire, which reads this value; at the initial 0 the pellets would get zero velocity.
void ShotgunBullte::SetShootSpeed(int speed) { shootSpeed = speed; }

void ShotgunBullte::Fire() {
    for (const Ref<Bullet>& bullet : bullets) {
        if (bullet) UnitFire(*bullet);
    }
}

void ShotgunBullte::UnitFire(Bullet& bullet) {
    if (auto* body = bullet.gameObject()->GetComponent<PhysicsBody>()) {
        // Speed 20 and a forward of (0, 0, 1) give (0, 0, 20).
        body->velocity = bullet.gameObject()->forward() * static_cast<float>(shootSpeed);
    }
}

void ShotgunBullte::Update() {
    // Retired pellets are destroyed at the end of the frame, so an empty blast
    // is noticed in the following one.
    if (gameObject()->childCount() == 0) scene().Destroy(gameObject());
}

}  // namespace zp
