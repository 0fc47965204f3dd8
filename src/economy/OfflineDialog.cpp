/*
 * Shows the pending offline reward, pays it once or kVideoTimes over, and plays the coin effect
 * that follows. Show takes the amount from offAction and opens the children. Both ways of
 * collecting then run the same steps: Hide, PayPending, the coin content, the sound and Fly, which
 * clears the effect and refreshes the total. The video way reaches them through the ad callback.
 * Hide and Shown pass over the coin contents, since the effect outlasts the dialog.
 */
#include "economy/OfflineDialog.h"

#include <string>

#include "data/GameData.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "economy/OffAction.h"
#include "economy/OfflineReward.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

namespace zp {

void OfflineDialog::OnEnable() {
    if (receive) WhileEnabled(receive->onClick.Connect([this] { ShowHaploidCoin(); }));
    if (triple) WhileEnabled(triple->onClick.Connect([this] { ShowDoubleCoin(); }));
    if (!offlineReward) offlineReward = scene().FindObjectOfType<OfflineReward>();
}

void OfflineDialog::ShowTotal(const Ref<zp::CoinText>& text) {
    const std::int32_t coins = GameData::playerInfo.playerCoins;
    if (text) text->SetText(std::to_string(coins));
    if (CoinManager::Instance) CoinManager::Instance->CoinNumber(coins);
}

void OfflineDialog::SetChildren(const Ref<GameObject>& parent, bool active) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->SetActive(active);
}

void OfflineDialog::Show() {
    const std::int32_t amount = offAction ? offAction->allOfflineReward : 0;
    // Widened before the product: 1,000,000,000 pending would make 3,000,000,000, past the 32-bit
    // limit of 2,147,483,647.
    if (tripleText) tripleText->text = std::to_string(static_cast<std::int64_t>(amount) * kVideoTimes);
    if (receiveText) receiveText->text = std::to_string(amount);
    SetChildren(gameObject(), true);
}

bool OfflineDialog::IsCoinContent(const GameObject* child) const {
    return child == haploidCoinContent.Get() || child == doubleCoinContent.Get();
}

void OfflineDialog::Hide() {
    if (offAction) offAction->Number("0");
    // The coin contents stay: their coins show while the dialog pays.
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (!IsCoinContent(child)) child->SetActive(false);
    }
}

// Fly turns off only what lies inside a coin content, so the content object itself stays active
// after a payout. Counting it here would report the closed dialog as open from then on.
bool OfflineDialog::Shown() const {
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        const GameObject* child = gameObject()->GetChild(i);
        if (!IsCoinContent(child) && child->activeSelf()) return true;
    }
    return false;
}

void OfflineDialog::ShowCoins(const Ref<GameObject>& content) {
    if (content) content->SetActive(true);
    SetChildren(content, true);
}

void OfflineDialog::ShowHaploidCoin() {
    Hide();
    // Hide has already run, so when PayPending returns false the dialog still closes, with no
    // coins, sound or new total.
    if (!offAction || !offAction->PayPending(1)) return;
    ShowCoins(haploidCoinContent);
    if (SoundManager::Instance) SoundManager::Instance->PlayCoin();
    StartCoroutine(Fly());
}

void OfflineDialog::ShowDoubleCoin() {
    // Nothing is paid or hidden here; both wait for the callback that runs GetWatchCoins.
    AdControl::Instance().ShowRwAd(AdData::adIDOfflineVideo, [this] { GetWatchCoins(); }, nullptr, nullptr);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, "OfflineDialog");
}

void OfflineDialog::GetWatchCoins() {
    Hide();
    if (!offAction || !offAction->PayPending(kVideoTimes)) return;
    ShowCoins(doubleCoinContent);
    if (SoundManager::Instance) SoundManager::Instance->PlayCoin();
    StartCoroutine(Fly());
}

Routine OfflineDialog::Fly() {
    co_await WaitSeconds(1.0f);
    SetChildren(haploidCoinContent, false);
    SetChildren(doubleCoinContent, false);
    ShowTotal(text);
}

}  // namespace zp
