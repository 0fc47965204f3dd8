#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class Button;
class CoinText;
class GameObject;
class Image;
class OfflineDialog;
class OfflineReward;
class Text;

// The start screen's offline-reward button: the pending amount, a ring that
// fills every 10 s and adds one more unit, and the collection: a small
// amount is paid at once, a larger one opens the collect dialog.
class OffAction : public Component {
public:
    static constexpr float kRingSeconds = 10.0f;

    Ref<Image> circle;  // the ring
    Ref<Button> button;
    Ref<GameObject> coinEffect;  // the hint while something is pending
    Ref<Text> selfText, selfTextProjection;
    Ref<zp::CoinText> UItext;  // the start screen's coin total
    Ref<zp::OfflineDialog> offlineDialog;
    Ref<zp::OfflineReward> offlineReward;
    std::int32_t allOfflineReward = 0;    // the pending amount as shown
    std::int32_t offlineRewardCoins = 0;  // the rate: unitCoin of the unlocked level
    Ref<GameObject> uintCoin;  // the coin effect of a direct collection

    void Init();
    // Shows the decimal number on the button and the hint when it is above 0.
    void Number(const std::string& value);
    void ShowLookVideDialog();
    // Whether an amount is paid at once rather than through the dialog: up
    // to half an hour's worth.
    static bool PaysDirectly(std::int32_t amount, std::int32_t rate);
    // Credits `times` the pending amount and saves it with nothing left
    // pending, at the moment the player takes it (what flies after is only
    // a picture). A failed save pays nothing and puts the amount back on
    // the button; the result says whether it was paid.
    bool PayPending(int times);

    float ringTime = 0;  // seconds of the ring's current turn

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Ring();
    // The coin effect of a direct collection, then the new total.
    Routine Collect();
};

}  // namespace zp
