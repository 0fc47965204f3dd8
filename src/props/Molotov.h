#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "props/FieldEffect.h"

namespace zp {

// The fuel barrel: after `waitTime` s it explodes and every zombie whose
// body zone reaches into `range` of it dies, whatever its kind.
class Molotov : public Component, public FieldEffect {
public:
    float range = 4.0f;     // units
    float waitTime = 3.0f;  // s

    const char* Kind() const override { return "barrel"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine Fuse();

    LayerMask zombieMask_;
    std::vector<Collider*> nearby_;
};

}  // namespace zp
