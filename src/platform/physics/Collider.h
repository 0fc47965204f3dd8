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
// and active; its layer is its object's layer.
//
// The shape follows the object's world position and rotation and is scaled by
// its lossyScale: a sphere's radius by the largest axis, a box's half extents
// axis by axis, a capsule's radius by the larger of x and z and its height by
// y. Skewed scales under rotated parents are not modelled. Everything may be
// changed at any time: the collider watches its object's transform and hears
// of its own changes through the setters, and the world copies only what
// changed before the next query or step.
class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(ColliderShape shapeKind) : shape_(shapeKind) {}
    Collider(ColliderShape shapeKind, float radiusValue, Vector3 halfExtentsValue, float heightValue,
             Vector3 centerValue, bool trigger)
        : shape_(shapeKind), center_(centerValue), radius_(radiusValue), halfExtents_(halfExtentsValue),
          height_(heightValue), isTrigger_(trigger) {}
    ~Collider() override;

    static constexpr float kDefaultRadius = 0.5f;
    static constexpr Vector3 kDefaultHalfExtents{0.5f, 0.5f, 0.5f};
    static constexpr float kDefaultHeight = 2.0f;

    ColliderShape shape() const { return shape_; }
    void shape(ColliderShape value);
    // Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void center(Vector3 value);
    // Sphere and capsule.
    float radius() const { return radius_; }
    void radius(float value);
    // Box.
    Vector3 halfExtents() const { return halfExtents_; }
    void halfExtents(Vector3 value);
    // Capsule, end to end along local y (at least 2 × radius).
    float height() const { return height_; }
    void height(float value);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);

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

    void ShapeChanged();

    ColliderShape shape_ = ColliderShape::Sphere;
    Vector3 center_;
    float radius_ = kDefaultRadius;
    Vector3 halfExtents_ = kDefaultHalfExtents;
    float height_ = kDefaultHeight;
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    std::int32_t slot_ = -1;  // the world's record of this collider
};

}  // namespace zp
