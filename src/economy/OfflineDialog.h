#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class Button;
class CoinText;
class GameObject;
class OffAction;
class OfflineReward;
class Text;

// The collect dialog of a large offline reward: once, or three times after
// a rewarded video. Its object stays active; its children are the dialog.
class OfflineDialog : public Component {
public:
    static constexpr int kVideoTimes = 3;

    Ref<Button> receive;  // collect once
    Ref<Button> triple;   // collect three times after a video
    Ref<zp::CoinText> text;  // the coin total
    Ref<GameObject> haploidCoinContent, doubleCoinContent;  // the coin effects of the two ways
    Ref<zp::OffAction> offAction;
    Ref<zp::OfflineReward> offlineReward;
    Ref<Text> receiveText, tripleText;  // the two amounts

    void Show();
    void Hide();
    bool Shown() const;
    void ShowHaploidCoin();
    void ShowDoubleCoin();
    void GetWatchCoins();

    // Writes the saved coins into `text` and the coin counter.
    static void ShowTotal(const Ref<zp::CoinText>& text);

protected:
    void OnEnable() override;

private:
    // The payout coins fly for a second (the coins are paid already), then
    // the total shows.
    Routine Fly();
    static void SetChildren(const Ref<GameObject>& parent, bool active);
    // The coins of one way of collecting, shown from the press to the payment.
    static void ShowCoins(const Ref<GameObject>& content);
    bool IsCoinContent(const GameObject* child) const;
};

}  // namespace zp
