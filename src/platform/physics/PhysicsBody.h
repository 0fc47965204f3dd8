#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class PhysicsWorld;

// Moves its object by a velocity once per physics step (after every
// FixedUpdate, before colliders are copied into the collision world). There
// is no collision response: bodies pass through everything, and whatever
// they touch is found by queries and triggers. A stopped clock (time scale 0)
// runs no physics steps, so bodies stand still.
class PhysicsBody : public Component {
public:
    ~PhysicsBody() override;

    Vector3 velocity;         // world units per second, in world space
    bool useGravity = false;  // the world's gravity is added to velocity each step
    bool isKinematic = false;  // moved by game code only: velocity is ignored

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::int32_t slot_ = -1;  // index in the world's body list
};

}  // namespace zp
