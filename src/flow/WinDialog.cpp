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
    GameData::playerInfo.unlockLevel = AddSaturating(GameData::playerInfo.unlockLevel, 1);
    GameData::TryNotSave();
    GameData::SavePlayerData();
    StartCoroutine(ShowButtons());
}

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

void WinDialog::ChangeScene() {
    // The weapon try-out and unlock offers are not in the game yet, so every
    // way out is the interstitial and the start screen.
    AdControl::Instance().ShowIntAd(AdData::adIDLevelWin_Int, nullptr, nullptr);
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
}

}  // namespace zp
