#pragma once

#include <cstdint>

#include "platform/core/SceneSingleton.h"

namespace zp {

// The weapon selection screen on the start panel.
class WeaponSelect : public SceneSingleton<WeaponSelect> {
public:
    // Which category list is open: 0 none, 1 rifles, 2 handguns, 3 shotguns.
    int openList = 0;

    void SelectFusillade();  // opens the rifle list
    void UpDataWeaponInfo();
    void OnSelectRifle(std::int32_t id);
};

}  // namespace zp
