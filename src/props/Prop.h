#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {

// Base of the objects on the field that a bullet can set off: pick-ups, the
// carried shield, the blood stain and the flying coin. Bullets find them on
// the layer "Prop" with their look-ahead ray and call PropEffect; a trigger
// that a bullet's own collider enters does the same.
class Prop : public Component, public ITriggerHandler {
public:
    std::int32_t id = 0;  // prop id, set in the template

    // What the prop does when it is shot; the base does nothing.
    virtual void PropEffect() {}

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zp
