/*
 * Runs the offline reward from its growing amount to its payout. Init loads the rate and the
 * pending amount, Ring adds one rate per turn to both the shown amount and OfflineReward's own,
 * and a press either pays through PayPending or opens the dialog. After a direct payment Collect
 * plays the effect and shows the total.
 */
#include "economy/OffAction.h"

#include "data/CheckedNumbers.h"
#include "data/GameData.h"
#include "data/Statistics.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "economy/OfflineDialog.h"
#include "economy/OfflineReward.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

namespace zp {

void OffAction::OnEnable() {
    Init();
    if (UItext) UItext->SetText(std::to_string(GameData::playerInfo.playerCoins));
    if (button) WhileEnabled(button->onClick.Connect([this] { ShowLookVideDialog(); }));
}

void OffAction::OnDisable() {
    if (coinEffect) coinEffect->SetActive(false);
}

void OffAction::Init() {
    offlineRewardCoins = OfflineReward::GetLevelCoins(GameData::playerInfo.unlockLevel);
    allOfflineReward = offlineReward ? offlineReward->offlineCoins : 0;
    Number(std::to_string(allOfflineReward));
    if (button && button->gameObject()->activeInHierarchy()) StartCoroutine(Ring());
}

void OffAction::Number(const std::string& value) {
    if (selfText) selfText->text = value;
    if (selfTextProjection) selfTextProjection->text = value;
    const Guidance& done = GameData::playerInfo.guidance;
    // The hint also waits for the startGame and upWeapon guidance steps, so a pending amount alone
    // does not light it.
    if (coinEffect) coinEffect->SetActive(value != "0" && !value.empty() && done.startGame && done.upWeapon);
}

// 1800 s hold 180 turns of 10 s: at a rate of 5, up to 900 is paid directly and 901 opens the
// dialog. The 64-bit product keeps a large rate from overflowing.
bool OffAction::PaysDirectly(std::int32_t amount, std::int32_t rate) {
    return static_cast<std::int64_t>(amount) <= static_cast<std::int64_t>(rate) * 1800 / 10;
}

Routine OffAction::Ring() {
    if (circle && circle->fillAmount() >= 1.0f) circle->fillAmount(0);
    ringTime = 0;
    for (;;) {
        co_await NextPhysicsStep();
        if (circle) circle->fillAmount(circle->fillAmount() + 0.1f * Time::fixedDeltaTime);
        // This timer, not the picture, decides the payout, so the amount grows even without a
        // circle. At 0.1 per second an empty ring fills in the same 10 s.
        ringTime += Time::fixedDeltaTime;
        if (ringTime >= kRingSeconds) {
            ringTime = 0;
            allOfflineReward = AddSaturating(allOfflineReward, offlineRewardCoins);
            Number(std::to_string(allOfflineReward));
            if (offlineReward) offlineReward->offlineCoins = AddSaturating(offlineReward->offlineCoins, offlineRewardCoins);
            if (circle) circle->fillAmount(0);
        }
    }
}

void OffAction::ShowLookVideDialog() {
    if (allOfflineReward == 0) return;
    // Changes the display only; allOfflineReward keeps the amount, which PaysDirectly and
    // PayPending still need.
    Number("0");
    if (!PaysDirectly(allOfflineReward, offlineRewardCoins)) {
        if (SoundManager::Instance) SoundManager::Instance->PlayUIButton();
        if (offlineDialog) offlineDialog->Show();
        return;
    }
    if (PayPending(1)) StartCoroutine(Collect());
}

bool OffAction::PayPending(int times) {
    PlayerInfo& record = GameData::playerInfo;
    const std::int32_t before = record.playerCoins;
    // Widened before multiplying, so a multiple of a large amount does not wrap; AddSaturating
    // then caps the total.
    const std::int64_t amount = static_cast<std::int64_t>(allOfflineReward) * times;
    record.playerCoins = AddSaturating(before, amount);
    if (!GameData::SavePlayerData()) {
        // Not saved: the coins stay pending, to be collected again.
        record.playerCoins = before;
        Number(std::to_string(allOfflineReward));
        return false;
    }
    Statistics::CoinsEarned(amount);
    Statistics::Save();
    Log::Debug("coins : {0}", record.playerCoins);
    // Zeroed once the save has succeeded, so a second press finds nothing to pay.
    allOfflineReward = 0;
    if (offlineReward) offlineReward->SavePending(0);
    return true;
}

Routine OffAction::Collect() {
    if (SoundManager::Instance) SoundManager::Instance->PlayCoin();
    if (uintCoin) uintCoin->SetActive(true);
    co_await WaitSeconds(1.0f);
    OfflineDialog::ShowTotal(UItext);
}

}  // namespace zp
