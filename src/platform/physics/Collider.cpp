#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace zp {

Collider::~Collider() {
    // Only reached in the world when the object was freed without its hooks.
    if (world_) world_->Remove(*this, false);
}

Collider* Collider::AddSphere(GameObject& object, float radius, Vector3 center, bool isTrigger) {
    return object.AddComponent<Collider>(ColliderShape::Sphere, radius, kDefaultHalfExtents, kDefaultHeight, center, isTrigger);
}

Collider* Collider::AddBox(GameObject& object, Vector3 halfExtents, Vector3 center, bool isTrigger) {
    return object.AddComponent<Collider>(ColliderShape::Box, kDefaultRadius, halfExtents, kDefaultHeight, center, isTrigger);
}

Collider* Collider::AddCapsule(GameObject& object, float radius, float height, Vector3 center, bool isTrigger) {
    return object.AddComponent<Collider>(ColliderShape::Capsule, radius, kDefaultHalfExtents, height, center, isTrigger);
}

void Collider::OnEnable() { PhysicsWorld::For(scene()).Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this, true);
}

}  // namespace zp
