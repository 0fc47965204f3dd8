#pragma once

#include "shop/WeaponOfferDialog.h"

namespace zp {

// Offers the next weapon of the held weapon's try-out line; the video
// unlocks it for good.
class UnlockGun : public WeaponOfferDialog {
public:
    void OnVideoSucced() override;

protected:
    const char* VideoEventName() const override { return "UnlockGun"; }
};

}  // namespace zp
