#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/TriggerEvents.h"
#include "props/FieldEffect.h"

namespace zp {

// The swamp: every zombie that walks in (the teleporting kind excepted) is
// slowed to 30 % and drained of half its hit points over 5 s, anew at each
// entry. It lasts `duraction` s.
class WetlandBullet : public Component, public ITriggerHandler, public FieldEffect {
public:
    float duraction = 8.0f;  // s

    const char* Kind() const override { return "swamp"; }
    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;

private:
    Routine Life();
};

}  // namespace zp
