#pragma once

#include "props/PropUI.h"

namespace zp {

// The prop buttons that drop their effect where the indicator stands.

// 101: the black hole, 1 unit over the indicator (it floats at 2.76).
class BlackHoleUI : public PropUI {
public:
    void CreatPropBullte(Vector3 vector3) override;
};

// 102: the freeze burst (at 2.65).
class FrozenUI : public PropUI {
public:
    void CreatPropBullte(Vector3 vector3) override;
};

// 104: the swamp.
class MarshUI : public PropUI {
public:
    void CreatPropBullte(Vector3 vector3) override;
};

// 105: the fuel barrel, on the ground.
class MolotovUI : public PropUI {
public:
    void CreatPropBullte(Vector3 vector3) override;
};

// 107: the power grid, on the ground.
class PowerGrid : public PropUI {
public:
    void CreatPropBullte(Vector3 vector3) override;
};

}  // namespace zp
