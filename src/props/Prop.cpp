/*
 * Runs the virtual PropEffect when the entering collider's object carries a Bullet, and ignores
 * other colliders.
 */
#include "props/Prop.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/Bullet.h"

namespace zp {

void Prop::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->GetComponent<Bullet>()) PropEffect();
}

}  // namespace zp
