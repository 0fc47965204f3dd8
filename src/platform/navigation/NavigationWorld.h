#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneService.h"

namespace zp {

class Scene;
class NavMeshAgent;
class NavMeshBuild;
class NavMeshSurface;

// The navigation of one scene: which surface is active, its crowd of agents,
// and queries on its mesh. A service of the scene, made on first use; the
// scene owns it and has it step the crowd after every physics step.
class NavigationWorld : public SceneService {
public:
    static NavigationWorld& For(Scene& scene);
    // Null when the scene has no navigation yet.
    static NavigationWorld* Find(const Scene& scene);

    ~NavigationWorld() override;

    NavMeshSurface* activeSurface() const { return active_; }
    // Agents that are enabled, and of those the ones walking on the active mesh.
    std::size_t agentCount() const { return agents_.size(); }
    std::size_t placedAgentCount() const;

    // Nearest point of the active mesh within `maxDistance` of `source`, at
    // the ground's height.
    bool SamplePosition(Vector3 source, float maxDistance, Vector3& out);
    // Corner points of the shortest path between the nearest mesh points of
    // `from` and `to`, at the ground's height. False when there is no mesh
    // near either end; a path that cannot reach `to` ends as close as it gets.
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);

    // Moves the crowd by `dt` seconds and writes the agents' objects. Runs
    // after every physics step; public for benchmarks.
    void Step(float dt);
    void PhysicsStep(float deltaSeconds) override { Step(deltaSeconds); }

    // While nothing in the crowd can move (every agent stopped and at rest
    // at its target, as paused zombies are) and an update has shown it,
    // the crowd's updates are left out and only the clocks Detour keeps
    // per agent are advanced: every later step is the same as with the
    // updates. On by default; off to compare.
    void skipsRestingCrowd(bool value) { skipsRestingCrowd_ = value; }
    std::uint64_t skippedCrowdUpdates() const { return skippedCrowdUpdates_; }

private:
    friend class NavMeshSurface;
    friend class NavMeshAgent;
    NavigationWorld();

    static NavMeshBuild* BuildOf(NavMeshSurface* surface);
    // The active surface's mesh, built now if it never was.
    NavMeshBuild* ActiveBuild();

    // Surfaces.
    bool BuildSurface(NavMeshSurface& surface);
    void SurfaceEnabled(NavMeshSurface& surface);
    void SurfaceDisabled(NavMeshSurface& surface);
    void SwitchTo(NavMeshSurface* surface);
    void DetachAll();
    void AttachAll();

    // Agents.
    void AgentEnabled(NavMeshAgent& agent);
    void AgentDisabled(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent);
    // Doubles a crowd without a fixed size; false at Detour's limit.
    static bool GrowCrowd(NavMeshBuild& build);
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    void ResetPath(NavMeshAgent& agent);
    void ApplyParameters(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    void FollowMovedObject(NavMeshAgent& agent);
    bool RequestTarget(NavMeshAgent& agent);
    // Whether the crowd already holds what a request for `ref` at `nearest`
    // would plan (see RequestTarget).
    bool HoldsRequest(const NavMeshAgent& agent, const NavMeshBuild& build, std::uint64_t ref,
                      const float* nearest) const;
    void UpdateArrival(NavMeshAgent& agent, bool alongPath);
    void Halt(NavMeshAgent& agent);
    void WriteObject(NavMeshAgent& agent, float dt);
    void UpdateCrowd(NavMeshBuild& build, float dt);

    NavMeshSurface* active_ = nullptr;
    std::vector<NavMeshSurface*> surfaces_;  // enabled, in the order they were enabled
    std::vector<NavMeshAgent*> agents_;      // enabled, in the order they were enabled
    bool skipsRestingCrowd_ = true;
    std::uint64_t skippedCrowdUpdates_ = 0;
};

}  // namespace zp
