/*
 * Joins the scene's physics world on enable and leaves it on disable or destruction, whichever
 * comes first.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/PhysicsWorld.h"

namespace zp {

PhysicsBody::~PhysicsBody() {
    if (world_) world_->Remove(*this);
}

void PhysicsBody::OnEnable() { PhysicsWorld::For(scene()).Add(*this); }

void PhysicsBody::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace zp
