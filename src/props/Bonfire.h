#pragma once

#include "waves/Obstacle.h"

namespace zp {

// What a burning zombie leaves where it dies: the first zombie to walk into
// it (model 11 excepted) catches fire, and the bonfire goes back to the pool.
class Bonfire : public Obstacle {
public:
    void OnEffectEnter(Zombie& zombie) override;

protected:
    void OnEnable() override { lit_ = false; }

private:
    bool lit_ = false;  // it set a zombie alight: two arriving in one step, one burns
};

}  // namespace zp
