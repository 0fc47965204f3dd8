#pragma once

#include "platform/core/Component.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {

// The player's trigger volume in front of the camera: a gas bomb that gets
// there goes back to the pool and costs the player 1 hit point.
class PlayerTrigger : public Component, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zp
