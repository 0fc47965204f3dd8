#pragma once

namespace zp {

class Collider;

// Trigger contacts for a component: inherit it next to Component. Both
// objects of an overlapping pair hear about it, each with the other side's
// collider. Calls come from the physics step (enter, exit) and, for exits,
// also at once when a collider of the pair is disabled, deactivated or
// destroyed. Only enabled, living components on the collider's own object are
// called; `other` is always alive during the call but must not be kept as a
// raw pointer (hold a Ref).
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace zp
