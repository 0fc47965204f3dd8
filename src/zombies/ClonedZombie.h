#pragma once

#include "zombies/Zombie.h"

namespace zp {

// The splitting kind: at its death it raises zombieCloneEvent (the wave
// director answers with two half-size clones) and bursts into the split
// effect, with no ordinary death: no shift, no burst, no blood stain.
class ClonedZombie : public Zombie {
public:
    ZombieCloneEvent zombieCloneEvent;

    void OnDeath() override;

protected:
    void OnDisable() override;
};

}  // namespace zp
