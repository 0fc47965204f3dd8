#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class GameObject;
class PhysicsWorld;

enum class ColliderShape { Sphere, Box, Capsule };

// A collision shape on a scene object, found by ray casts and overlap
// queries and, as a trigger, reporting the colliders that enter and leave it
// (see ITriggerHandler). It is in its scene's collision world while enabled
// and active; its layer is its object's `layer`.
//
// The shape follows the object's world position and rotation and is scaled by
// its lossyScale: a sphere's radius by the largest axis, a box's half extents
// axis by axis, a capsule's radius by the larger of x and z and its height by
// y. Skewed scales under rotated parents are not modelled. All fields may be
// changed at any time; the world picks changes up before the next query or
// step.
class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(ColliderShape shapeKind) : shape(shapeKind) {}
    Collider(ColliderShape shapeKind, float radiusValue, Vector3 halfExtentsValue, float heightValue,
             Vector3 centerValue, bool trigger)
        : shape(shapeKind), center(centerValue), radius(radiusValue), halfExtents(halfExtentsValue),
          height(heightValue), isTrigger(trigger) {}
    ~Collider() override;

    static constexpr float kDefaultRadius = 0.5f;
    static constexpr Vector3 kDefaultHalfExtents{0.5f, 0.5f, 0.5f};
    static constexpr float kDefaultHeight = 2.0f;

    ColliderShape shape = ColliderShape::Sphere;
    Vector3 center;                            // offset of the shape in the object's local space
    float radius = kDefaultRadius;             // sphere and capsule
    Vector3 halfExtents = kDefaultHalfExtents;  // box
    float height = kDefaultHeight;             // capsule, end to end along local y (at least 2 × radius)
    bool isTrigger = false;

    static Collider* AddSphere(GameObject& object, float radius, Vector3 center = {}, bool isTrigger = false);
    static Collider* AddBox(GameObject& object, Vector3 halfExtents, Vector3 center = {}, bool isTrigger = false);
    static Collider* AddCapsule(GameObject& object, float radius, float height, Vector3 center = {},
                                bool isTrigger = false);

    // In a collision world right now (enabled and active in the hierarchy).
    bool inWorld() const { return world_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::int32_t slot_ = -1;  // the world's record of this collider
};

}  // namespace zp
