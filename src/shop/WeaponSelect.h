#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace zp {

// The weapon selection screen on the start panel.
class WeaponSelect : public Component {
public:
    static WeaponSelect* Instance;

    // Which category list is open: 0 none, 1 rifles, 2 handguns, 3 shotguns.
    int openList = 0;

    void SelectFusillade();  // opens the rifle list
    void UpDataWeaponInfo();
    void OnSelectRifle(std::int32_t id);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
