#pragma once

namespace zp {

// A part of the runtime that belongs to one scene and lives as long as it:
// the physics world, the navigation world, the UI input. The scene owns its
// services, made on first use, and runs their physics step after every
// FixedUpdate of each step, in the order they were made (as it runs its
// routines and tweens). They go when the scene goes, after its objects.
class SceneService {
public:
    SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;
    virtual ~SceneService() = default;

    virtual void PhysicsStep(float /*deltaSeconds*/) {}
};

// One key per service type: the address of this variable.
template <typename T>
inline constexpr char kServiceKey = 0;

}  // namespace zp
