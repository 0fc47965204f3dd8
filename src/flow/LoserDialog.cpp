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
#include "waves/MonsterManager.h"

namespace zp {
namespace {

void SetActive(const Ref<Button>& button, bool value) {
    if (button) button->gameObject()->SetActive(value);
}

}  // namespace

std::string LoserDialog::SurplusText(float gameProgress, bool chinese) {
    const std::string head = chinese ? "剩余僵尸 " : "Zombie surplus ";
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
    lookVideo.Raise();
    gameObject()->SetActive(false);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, "Resurgence");
}

void LoserDialog::OnUpWeapon() {
    SceneChangeManager::Instance->LoadScene(GameType::SelectWeapon);
}

void LoserDialog::OnContinueGame() {
    // The weapon try-out and unlock offers are not in the game yet, so every
    // way out is the interstitial and the start screen.
    AdControl::Instance().ShowIntAd(AdData::adIDLevelFail_Int, nullptr, nullptr);
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
    scene().time().timeScale = 1.0f;
}

}  // namespace zp
