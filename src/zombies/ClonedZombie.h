#pragma once

#include "zombies/Zombie.h"

namespace zp {

// The splitting kind: its death raises zombieCloneEvent, answered by the
// wave director with two half-size clones.
class ClonedZombie : public Zombie {
public:
    ZombieCloneEvent zombieCloneEvent;

    void OnDeath() override {
        zombieCloneEvent.Raise();
        Zombie::OnDeath();
    }

protected:
    void OnDisable() override {
        zombieCloneEvent.RemoveAll();
        Zombie::OnDisable();
    }
};

}  // namespace zp
