/*
 * Drives the end of a won battle: the figures are shown, the win is counted and saved, and the
 * player picks a way on. Show writes the figures and activates the object, while EnableStep does
 * the bookkeeping, connects the buttons and starts the wait after which they appear. ChangeScene
 * then makes one random draw to choose between a try-out, an unlock offer and going straight to
 * the start screen. Each of those paths ends either in a scene load or in handing over to another
 * dialog.
 */
#include "flow/WinDialog.h"

#include <string>

#include "data/CheckedNumbers.h"
#include "data/GameData.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/SceneChangeManager.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "platform/core/Random.h"
#include "shop/TryOutDialog.h"
#include "shop/UnlockGun.h"
#include "shop/WeaponManager.h"

namespace zp {
namespace {

void SetActive(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void SetActive(const Ref<Button>& button, bool value) {
    if (button) button->gameObject()->SetActive(value);
}

}  // namespace

void WinDialog::Show(int /*curLevel*/, float HPProportion, int headShot, int defeatCoins) {
    gameObject()->SetActive(true);
    if (player) player->ShowCurrentCrosshair(false);
    if (HPSlider) HPSlider->value(HPProportion);
    if (headSoht) headSoht->text = std::to_string(headShot);
    if (defeat) defeat->text = std::to_string(defeatCoins);
    // One point for each headshot on top of the coins: 40 coins and 5 headshots show 45.
    if (total) total->text = std::to_string(AddSaturating(defeatCoins, headShot));
}

void WinDialog::EnableStep() {
    Dialog::EnableStep();
    // Still the passed level: the controller advances the counter after opening this.
    const int level = LevelManager::Instance->CurLevel();
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDPassLevelCount, std::to_string(level));
    scene().time().timeScale = 1.0f;
    weaponManager = WeaponManager::Instance;
    SetActive(effect, true);
    if (player) player->ShowCurrentCrosshair(false);
    if (startGameButton) WhileEnabled(startGameButton->onClick.Connect([this] { ChangeScene(); }));
    if (nextLevel) WhileEnabled(nextLevel->onClick.Connect([this] { OnNextLevel(); }));
    CoinManager::Instance->PassLevel();
    // The coins and the unlocked level are both updated before SavePlayerData below, so that the
    // save holds the whole win.
    GameData::playerInfo.unlockLevel = AddSaturating(GameData::playerInfo.unlockLevel, 1);
    GameData::TryNotSave();
    GameData::SavePlayerData();
    StartCoroutine(ShowButtons());
}

// The buttons are hidden again so that the next opening starts without them and ShowButtons can
// bring them in after its wait.
void WinDialog::DisableStep() {
    SetActive(effect, false);
    SetActive(nextLevel, false);
    SetActive(startGameButton, false);
}

Routine WinDialog::ShowButtons() {
    // The result stays on its own for a moment before the ways on appear.
    co_await WaitSeconds(2.0f);
    SetActive(nextLevel, true);
    SetActive(startGameButton, true);
}

void WinDialog::OnNextLevel() {
    SceneChangeManager::Instance->LoadScene(GameType::GameScene);
}

namespace {

// No callbacks are passed, so the scene load does not depend on how the advertisement ends.
void LeaveToStart() {
    AdControl::Instance().ShowIntAd(AdData::adIDLevelWin_Int, nullptr, nullptr);
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
}

void LevelWinInterstitial() { AdControl::Instance().ShowIntAd(AdData::adIDLevelWin_Int, nullptr, nullptr); }

}  // namespace

void WinDialog::ChangeScene() {
    const float r = Random::Value();
    // Without a weapon manager the id is -1, the same as having nothing to offer, so past the
    // check below weaponManager is set.
    const int id = weaponManager ? weaponManager->GetRandNotUnlockWeaponID() : -1;
    if (id == -1) {
        LeaveToStart();
        return;
    }
    // The counter already reads the next level: the offers begin after level 3 is passed.
    const bool offers = LevelManager::Instance->CurLevel() > 3;
    // Both offers share the one draw: with offers open, 0.15 gives a try-out, 0.3 an unlock offer
    // and 0.7 the start screen.
    if (r <= 0.2f && offers) {
        TryWeapon(id);
        return;
    }
    if (r <= 0.4f && offers && unlockGun) {
        const int next = weaponManager->GetNextWeaponID();
        // A next id of 0 or a weapon already owned makes no offer, and control falls through to
        // LeaveToStart.
        if (next != 0 && !GameData::HaveWeapon(next)) {
            unlockGun->Show(next, LevelWinInterstitial);
            Hide();
            return;
        }
    }
    LeaveToStart();
}

void WinDialog::TryWeapon(int id) {
    // Ownership is tested here too, because the method is public and can be called without the
    // selection in ChangeScene.
    if (GameData::HaveWeapon(id) || !tryOutDialog) {
        LeaveToStart();
        scene().time().timeScale = 1.0f;
        return;
    }
    tryOutDialog->Show(id, LevelWinInterstitial);
    Hide();
}

}  // namespace zp
