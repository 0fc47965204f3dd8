/*
 * Runs the shared course of a weapon offer, from opening it to the player's answer. Show stores
 * the weapon and the decline action, then activates the object; the enable step pauses the zombies
 * and fills the panel. Accepting leads through a video to the subclass's OnVideoSucced, and
 * declining leads to the start screen.
 */
#include "shop/WeaponOfferDialog.h"

#include <string>

#include "flow/SceneChangeManager.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/DynamicGetImage.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponNames.h"
#include "waves/MonsterManager.h"

namespace zp {

void WeaponOfferDialog::Show(int weaponId, std::function<void()> declined) {
    // Both fields must be set before activation, because EnableStep reads id to fill the panel.
    id = weaponId;
    action = std::move(declined);
    gameObject()->SetActive(true);
}

void WeaponOfferDialog::EnableStep() {
    Dialog::EnableStep();
    // Follows the base step so that a subclass can override what that step set, such as the time
    // scale.
    AfterDialogStep();
    if (monsterManager) monsterManager->PauseAllZombie();
    if (effect) effect->SetActive(true);
    if (dynamic) dynamic->SetBigImage(id);
    const WeaponConfig config = WeaponManager::GetMaxWeaponConfig(id);
    if (weaponName) weaponName->text = std::string(DisplayName(config));
    if (energy) energy->text = std::to_string(config.bulletCount);
    if (attack) attack->text = std::to_string(config.attack);
    if (closeButton) WhileEnabled(closeButton->onClick.Connect([this] { OnColseButton(); }));
    if (tryButton) WhileEnabled(tryButton->onClick.Connect([this] { LookGunVideo(); }));
}

void WeaponOfferDialog::DisableStep() {
    Dialog::DisableStep();
    // What the enable step held goes again: a wave director left paused
    // would hold the next battle's zombies for good.
    if (monsterManager) monsterManager->PlayAllZombie();
    if (effect) effect->SetActive(false);
}

void WeaponOfferDialog::LookGunVideo() {
    // Only the success callback is supplied, so a video that is not completed grants nothing here.
    AdControl::Instance().ShowRwAd(AdData::adIDGunVideo, [this] { OnVideoSucced(); }, nullptr, nullptr);
    // Reported with the request, so this event counts attempts and not finished videos.
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, VideoEventName());
}

void WeaponOfferDialog::OnColseButton() {
    // An empty std::function throws when called, so an offer without a decline action skips it.
    if (action) action();
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
}

}  // namespace zp
