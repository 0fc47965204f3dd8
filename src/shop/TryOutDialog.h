#pragma once

#include "shop/WeaponOfferDialog.h"

namespace zp {

// Lends a locked weapon, at its try-out level, for the next battle only.
class TryOutDialog : public WeaponOfferDialog {
public:
    // The video was watched: the weapon goes into its slot for one battle
    // (the slot's weapon kept in lastWeaponID), then the start screen.
    void OnVideoSucced() override;

protected:
    const char* VideoEventName() const override { return "TryOutDialog"; }
    void AfterDialogStep() override;
};

}  // namespace zp
