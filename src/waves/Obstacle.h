#pragma once

#include "platform/core/Component.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {

class Collider;
class Zombie;

// Base of the field objects that act on zombies walking into their trigger
// volume (bonfire, power-grid field). Turns physics contacts of a zombie's
// body zone into OnEffectEnter / OnEffectExit; the base does nothing with them.
class Obstacle : public Component, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    virtual void OnEffectExit(Zombie& /*zombie*/) {}
    virtual void OnEffectEnter(Zombie& /*zombie*/) {}

private:
    // The zombie whose body zone `other` is, or nullptr for head zones, other
    // objects and the model-11 zombies, which obstacles leave alone.
    static Zombie* AffectedZombie(Collider& other);
};

}  // namespace zp
