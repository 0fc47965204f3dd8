#pragma once

#include "props/Prop.h"

namespace zp {

// Props lying on the field that a shot collects onto the prop panel: the
// pick-up goes back to the pool and a collect effect flies to the panel,
// where the prop counts when it arrives.

class BlackHole : public Prop {
public:
    void PropEffect() override;
};

class FrozenProp : public Prop {
public:
    void PropEffect() override;
};

// A shot swamp pick-up counts as a freeze, as the frozen pick-up does.
class MarshProp : public Prop {
public:
    void PropEffect() override;
};

// Pick-ups without behaviour of their own.
class Medicine : public Prop {};
class Diamond : public Prop {};

}  // namespace zp
