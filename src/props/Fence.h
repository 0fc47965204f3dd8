#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/TriggerEvents.h"
#include "props/FenceType.h"

namespace zp {

class GameObject;
class Zombie;

// The preview of a fence while it is dragged: it shows the blocked look
// while a zombie's body zone is inside it, and the fence cannot be dropped then.
class Fence : public Component, public ITriggerHandler {
public:
    static constexpr Ticks kTicks = Ticks::Update;

    Ref<GameObject> fenceEnable;   // shown while the fence may be placed
    Ref<GameObject> fenceDisable;  // shown while a zombie stands in the way
    std::vector<Ref<Zombie>> zombies;  // those whose body zone is inside
    zp::FenceType fenceType = zp::FenceType::Enable;

    zp::FenceType FenceType() const { return fenceType; }
    void FenceType(zp::FenceType value);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace zp
