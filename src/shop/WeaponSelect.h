#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "shop/SelectType.h"

namespace zp {

// The weapon selection screen on the start panel. So far it keeps which
// category is open and which weapon is shown; the lists, the upgrade panel
// and the weapon pictures are still to come.
class WeaponSelect : public SceneSingleton<WeaponSelect> {
public:
    zp::SelectType selectType = zp::SelectType::Null;
    // Which category list is open: 0 none, 1 rifles, 2 handguns, 3 shotguns.
    int openList = 0;
    std::int32_t selectWeaponID = 0;  // the weapon shown in the upgrade panel
    Event<WeaponSelect, zp::SelectType> selectTypeEvent;

    zp::SelectType SelectType() const { return selectType; }
    // Stores the value, then raises selectTypeEvent with it.
    void SelectType(zp::SelectType value);
    void OnSelectTypeChanged(zp::SelectType value);

    void SelectMeleeAttackGroup();  // opens the shotgun list
    void SelectSinglePointHigh();   // opens the handgun list
    void SelectFusillade();         // opens the rifle list
    void SelectNull();              // closes the open list
    void UpDataWeaponInfo();
    void OnSelectRifle(std::int32_t id);

protected:
    void OnEnable() override;
};

}  // namespace zp
