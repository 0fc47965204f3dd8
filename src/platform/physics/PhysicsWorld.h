#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneService.h"
#include "platform/physics/Physics.h"

namespace zp {

class Collider;
class PhysicsBody;
class Scene;

// The collision world of one scene: the enabled colliders and physics
// bodies, ray and overlap queries, and the trigger contacts.
//
// Made on first use by `For` as a service of the scene, which owns it and
// runs its step after every FixedUpdate; each step it moves the bodies,
// copies moved colliders into the world and reports trigger enters and
// exits. Only what changed is copied: the colliders below the objects the
// scene lists as moved, and colliders whose own fields changed; a query
// with nothing moved since the last one copies nothing. It goes with the scene, after the scene has destroyed its objects
// (whose colliders leave the world as they are disabled). A collider or body
// that outlives its world just finds itself out of it; one freed without its
// disable hook takes itself out silently.
//
// Trigger pairs: a trigger with any other collider, or two triggers, whose
// shapes touch or overlap (exact shapes, not boxes). Colliders on the same
// object never pair. Enter comes at the first step the pair overlaps, exit at
// the first step it no longer does, each exactly once per overlap; an exit
// also comes at once when either collider leaves the world (disabled,
// deactivated, destroyed), while the leaving collider is still alive. Events
// of a step are collected first and then delivered in a fixed order; an
// enter whose pair has come apart before its turn (a handler deactivated one
// side) is dropped together with its exit. Handlers may do anything,
// including activating, deactivating and destroying objects.
//
// A step allocates nothing once the world has seen its peak number of
// colliders and contacts; enabling a collider may.
class PhysicsWorld : public SceneService {
public:
    // The world of `scene`, made on first use.
    static PhysicsWorld& For(Scene& scene);
    // The world of `scene` if it has one.
    static PhysicsWorld* Find(const Scene& scene);

    ~PhysicsWorld() override;

    Scene& scene() const { return *scene_; }

    // Added to the velocity of bodies that use gravity.
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // One physics step of `deltaSeconds`; the scene runs it after every
    // FixedUpdate, tests may call it directly.
    void Step(float deltaSeconds);
    void PhysicsStep(float deltaSeconds) override { Step(deltaSeconds); }
    void SyncTransforms();

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 bool hitTriggers);
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                   LayerMask mask, bool hitTriggers);
    int OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& out, bool hitTriggers);

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    // Trigger pairs overlapping as of the last step or removal.
    std::size_t contactCount() const;

    // Bullet's own heap allocations of blocks too large for the block
    // recycler, counted from the first world made (for benchmarks that check
    // the step allocates nothing; its smaller blocks come from the recycler,
    // whose own heap requests go through operator new).
    static std::uint64_t BulletAllocationCount();

    // Makes room for `count` colliders in the world at once (slots, lists and
    // Bullet's blocks for their joins), so that colliders joining up to that
    // many allocate nothing: called at a battle's start for the zombies made
    // ahead. Which slot each collider takes is unchanged.
    void ReserveColliders(std::size_t count);

private:
    friend class Collider;
    friend class PhysicsBody;
    struct Impl;

    explicit PhysicsWorld(Scene& scene);

    void Add(Collider& collider);
    void Remove(Collider& collider, bool reportExits);
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);

    Scene* scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zp
