/*
 * Holds an agent's settings and hands the crowd work to the scene's NavigationWorld, which sets
 * crowdIndex_ and the destination state kept here. Enabling registers the agent; disabling takes
 * it out and drops its destination. Setters store the value first, then push it to the crowd.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationWorld.h"

namespace zp {

void NavMeshAgent::speed(float value) {
    // A negative speed such as -2 is stored as 0, which ApplyParameters treats as a halt.
    speed_ = std::max(0.0f, value);
    ParametersChanged();
}

void NavMeshAgent::acceleration(float value) {
    acceleration_ = std::max(0.0f, value);
    ParametersChanged();
}

void NavMeshAgent::radius(float value) {
    radius_ = std::max(0.0f, value);
    ParametersChanged();
}

void NavMeshAgent::height(float value) {
    height_ = std::max(0.01f, value);
    ParametersChanged();
}

void NavMeshAgent::avoidance(NavAvoidance value) {
    avoidance_ = value;
    ParametersChanged();
}

void NavMeshAgent::isStopped(bool value) {
    isStopped_ = value;
    ParametersChanged();
}

void NavMeshAgent::ParametersChanged() {
    // An unplaced agent has index -1 and needs no push, as Place applies the stored values on
    // joining.
    if (crowdIndex_ >= 0) NavigationWorld::For(scene()).ApplyParameters(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!gameObject()) return false;
    return NavigationWorld::For(scene()).SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (gameObject()) NavigationWorld::For(scene()).ResetPath(*this);
}

// Stays true after arrival, because arriving sets arrived_ and leaves hasDestination_ alone.
bool NavMeshAgent::hasPath() const { return hasDestination_ && crowdIndex_ >= 0; }

float NavMeshAgent::remainingDistance() const {
    const NavigationWorld* world = gameObject() ? NavigationWorld::Find(scene()) : nullptr;
    return world ? world->RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    const NavigationWorld* world = gameObject() ? NavigationWorld::Find(scene()) : nullptr;
    return world ? world->Velocity(*this) : Vector3{};
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!IsActiveAndEnabled()) return false;
    return NavigationWorld::For(scene()).Warp(*this, position);
}

void NavMeshAgent::OnEnable() { NavigationWorld::For(scene()).AgentEnabled(*this); }

void NavMeshAgent::OnDisable() { NavigationWorld::For(scene()).AgentDisabled(*this); }

}  // namespace zp
