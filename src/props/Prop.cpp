/*
 * Runs PropEffect when something carrying a BulletHit enters the trigger, and ignores other
 * colliders.
 */
#include "props/Prop.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "zombies/BulletHit.h"

namespace zp {

void Prop::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->GetComponent<BulletHit>()) PropEffect();
}

}  // namespace zp
