#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

// How much an agent steers around the others of its crowd. Overlapping
// agents are pushed apart in every mode.
enum class NavAvoidance {
    None,        // follow the path only
    Separation,  // also keep some distance from the neighbours
    Full,        // also pick velocities that avoid the neighbours ahead
};

// Walks its object over the active navigation mesh (see NavMeshSurface).
// While enabled and active it is an agent of the active surface's crowd,
// placed at the nearest mesh point to its object's position. Each physics
// step the crowd moves it and it writes the object's x/z (y: the ground's
// top) and turns the object towards where it walks. When game code moves
// the object itself (a knock-back, a pull, a teleport), the agent carries on
// from the new position at the next step.
class NavMeshAgent : public Component {
public:
    // Top speed in units per second; 0 stops at once, a new value applies at once.
    float speed() const { return speed_; }
    void speed(float value);
    // Units per second squared when starting and turning.
    float acceleration() const { return acceleration_; }
    void acceleration(float value);
    // Degrees per second the object turns towards its walking direction.
    float angularSpeed() const { return angularSpeed_; }
    void angularSpeed(float value) { angularSpeed_ = value; }
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    // The agent stops once the rest of its path is this short.
    float stoppingDistance() const { return stoppingDistance_; }
    void stoppingDistance(float value) { stoppingDistance_ = value; }
    NavAvoidance avoidance() const { return avoidance_; }
    void avoidance(NavAvoidance value);

    // Stops (true) or resumes (false) walking; the destination is kept.
    bool isStopped() const { return isStopped_; }
    void isStopped(bool value);

    // Walks to the nearest mesh point of `target`. False when no mesh lies
    // near `target` (the previous path stays), or when the agent is disabled
    // or not on a mesh (logged; an enabled agent keeps the destination and
    // walks there once it is placed). Called from a component enabled just
    // before the agent, it takes effect as the agent is enabled.
    bool SetDestination(Vector3 target);
    // The destination as given (the agent walks to its nearest mesh point).
    Vector3 destination() const { return destination_; }
    // Forgets the destination and stops at once.
    void ResetPath();
    bool hasPath() const;
    // Paths are found at once.
    bool pathPending() const { return false; }
    // Length of the rest of the path along the ground; 0 without a destination.
    float remainingDistance() const;
    // Current velocity on the ground plane (y is 0).
    Vector3 velocity() const;
    // Moves the agent and its object to the nearest mesh point of `position`;
    // the destination is kept. False when no mesh is near.
    bool Warp(Vector3 position);
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    void ParametersChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    float stoppingDistance_ = 0.0f;
    NavAvoidance avoidance_ = NavAvoidance::Separation;
    bool isStopped_ = false;

    // Kept by the navigation world.
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool waitingForSlot_ = false;
    bool reportedOffMesh_ = false;
    Vector3 destination_;
    Vector3 target_;  // nearest mesh point of the destination, at the mesh's height
    std::uint64_t targetRef_ = 0;
    Vector3 targetOf_;               // the destination target_ was found for
    std::uint32_t targetMesh_ = 0;   // and the build it was found on
    Vector3 requestedFrom_;          // the crowd agent's place at the last planned request
    float appliedSpeed_ = 0.0f;
    Vector3 lastWritten_;  // where the last step left the object
};

}  // namespace zp
