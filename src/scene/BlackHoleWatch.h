#pragma once

// Lets the zombies' bodies know which black holes are open: put on the black
// hole's template when the window draws bodies, it lists its hole while the
// hole is on the field, so a caught zombie's body tumbles.

#include "platform/core/Component.h"

namespace zp {

class BlackHoleBullet;
class Zombie;

class BlackHoleWatch : public Component {
public:
    // Whether an open black hole holds `zombie` now.
    static bool Holds(const Zombie& zombie);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zp
