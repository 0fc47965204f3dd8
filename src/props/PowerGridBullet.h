#pragma once

#include "platform/core/Routine.h"
#include "props/FieldEffect.h"
#include "waves/Obstacle.h"

namespace zp {

// The power grid: every zombie that walks in is electrocuted and dies (an
// obstacle, it spares only the model-11 zombies). It lasts `duarution` s.
class PowerGridBullet : public Obstacle, public FieldEffect {
public:
    float duarution = 8.0f;  // s

    const char* Kind() const override { return "powerGrid"; }
    void OnEffectEnter(Zombie& zombie) override;

protected:
    void OnEnable() override;

private:
    Routine Life();
};

}  // namespace zp
