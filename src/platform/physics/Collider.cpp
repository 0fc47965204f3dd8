/*
 * Keeps a collision shape registered with its scene's collision world between enable and disable.
 * Setters store the value first and then tell the world, if there is one; outside a world storing
 * is enough, because Add copies the fields on entry.
 */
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

void Collider::shape(ColliderShape value) {
    shape_ = value;
    ShapeChanged();
}

void Collider::center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void Collider::halfExtents(Vector3 value) {
    halfExtents_ = value;
    ShapeChanged();
}

void Collider::height(float value) {
    height_ = value;
    ShapeChanged();
}

void Collider::isTrigger(bool value) {
    // Setting the same value again must not reach the world, whose trigger list changes with the
    // flag.
    if (value == isTrigger_) return;
    isTrigger_ = value;
    if (world_) world_->TriggerChanged(*this);
}

void Collider::ShapeChanged() {
    // The world queues a collider once until its next sync, so several setters in a row cost one
    // update.
    if (world_) world_->ShapeChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::For(scene()).Add(*this); }

void Collider::OnDisable() {
    // True delivers the exits still owed to trigger handlers; the destructor passes false and
    // drops them.
    if (world_) world_->Remove(*this, true);
}

}  // namespace zp
