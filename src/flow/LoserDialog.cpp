/*
 * Runs the dialog after a lost battle and the three ways out of it: revive by video, the weapon
 * selection, or leaving. EnableStep takes the frozen state of the base dialog but sets time
 * running again and pauses the zombies instead. DisableStep lets the zombies go. Leaving may first
 * offer a weapon to try or to unlock; the interstitial is then handed to that offer, otherwise it
 * is requested before the start screen loads.
 */
#include "flow/LoserDialog.h"

#include <string>

#include "data/GameData.h"
#include "data/LevelImageInfo.h"
#include "data/LevelManager.h"
#include "flow/SceneChangeManager.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "platform/core/Random.h"
#include "shop/TryOutDialog.h"
#include "shop/UnlockGun.h"
#include "shop/WeaponManager.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

void SetActive(const Ref<Button>& button, bool value) {
    if (button) button->gameObject()->SetActive(value);
}

}  // namespace

std::string LoserDialog::SurplusText(float gameProgress, bool chinese) {
    const std::string head = chinese ? "剩余僵尸 " : "Zombies left: ";
    return head + std::to_string(static_cast<int>(gameProgress * 100.0f)) + "%";
}

void LoserDialog::ShowLoserDialog(int curLevel, float gameProgress) {
    gameObject()->SetActive(true);
    if (text) text->text = SurplusText(gameProgress, GameData::IsChinese());
    if (levelImageInfo) levelImageInfo->SetLevel(curLevel);
    if (slider) slider->value(gameProgress);
}

void LoserDialog::EnableStep() {
    Dialog::EnableStep();
    // Back to 1 so the button delay runs; the zombies are held by the pause below.
    scene().time().timeScale = 1.0f;
    const int level = LevelManager::Instance->CurLevel();
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDGameDefeatedCount, std::to_string(level));
    for (const Ref<ParticleSystem>& effect : {hurt1, hurt2, hurt3}) {
        if (effect) effect->Stop();
    }
    if (player) player->ShowCurrentCrosshair(false);
    if (continueGame) WhileEnabled(continueGame->onClick.Connect([this] { OnContinueGame(); }));
    if (resurgence) WhileEnabled(resurgence->onClick.Connect([this] { OnLookVideo(); }));
    if (upWeapon) WhileEnabled(upWeapon->onClick.Connect([this] { OnUpWeapon(); }));
    if (monsterManager) monsterManager->PauseAllZombie();
    StartCoroutine(ShowButtons());
}

// The base step is not called, so movement and time scale are not restored here; Resurgence sets
// both itself. The delayed buttons are hidden again so that the next opening starts with the
// revive alone.
void LoserDialog::DisableStep() {
    if (monsterManager) monsterManager->PlayAllZombie();
    SetActive(continueGame, false);
    SetActive(upWeapon, false);
}

Routine LoserDialog::ShowButtons() {
    // The revive is offered at once, the ways out only after a moment.
    co_await WaitSeconds(2.0f);
    SetActive(continueGame, true);
    SetActive(upWeapon, true);
}

void LoserDialog::OnLookVideo() {
    AdControl::Instance().ShowRwAd(AdData::adIDresurgence, [this] { Resurgence(); }, nullptr, nullptr);
}

void LoserDialog::Resurgence() {
    if (player) player->ResurrectionRole();
    GameData::canMove = true;
    scene().time().timeScale = 1.0f;
    // Raised with the player already restored: GameManager's handler restarts the battle clock and
    // may start the pass. Its coroutine belongs to GameManager, so closing this dialog next does
    // not end it.
    lookVideo.Raise();
    gameObject()->SetActive(false);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, "Resurgence");
}

void LoserDialog::OnUpWeapon() {
    SceneChangeManager::Instance->LoadScene(GameType::SelectWeapon);
}

namespace {

void LevelFailInterstitial() { AdControl::Instance().ShowIntAd(AdData::adIDLevelFail_Int, nullptr, nullptr); }

}  // namespace

void LoserDialog::OnContinueGame() {
    // One roll decides for both offers. Above level 3, 0.1 goes to TryWeapon, 0.3 to the unlock
    // offer and 0.7 straight to the start screen; up to level 3 the roll changes nothing.
    const float r = Random::Value();
    const bool offers = LevelManager::Instance->CurLevel() > 3;
    WeaponManager* weapons = WeaponManager::Instance;
    if (r <= 0.2f && offers) {
        TryWeapon(weapons);
        return;
    }
    if (r <= 0.4f && offers && weapons && unlockGun) {
        const int next = weapons->GetNextWeaponID();
        // A next id of 0 or a weapon already owned falls through to the plain exit below.
        if (next != 0 && !GameData::HaveWeapon(next)) {
            unlockGun->Show(next, LevelFailInterstitial);
            Hide();
            return;
        }
    }
    LevelFailInterstitial();
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
    scene().time().timeScale = 1.0f;
}

void LoserDialog::TryWeapon(WeaponManager* weaponManager) {
    const int id = weaponManager ? weaponManager->GetRandNotUnlockWeaponID() : -1;
    // A missing manager gives -1 too, so every case without an offer leaves for the start screen
    // from here; the unlock offer is not tried in its place.
    if (id == -1 || GameData::HaveWeapon(id) || !tryOutDialog) {
        LevelFailInterstitial();
        gameObject()->SetActive(false);
        SceneChangeManager::Instance->LoadScene(GameType::StartScene);
        scene().time().timeScale = 1.0f;
        return;
    }
    tryOutDialog->Show(id, LevelFailInterstitial);
    scene().time().timeScale = 1.0f;
    Hide();
}

}  // namespace zp
