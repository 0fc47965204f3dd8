/*
 * Switches the parts of the interface between the start screen and a battle, and turns pause
 * requests into the pause dialog. StartGame opens a battle and ChangeToStartSceneUI goes back,
 * closing the dialogs and clearing the kill streak and health bars on the way. HideWordContentUI
 * and ShowWordContentUI take the battle's overlays away and bring them back. Health bars are
 * pooled: those in use hang under hpContent, those put by under an inactive object.
 */
#include "flow/UIManager.h"

#include <string>

#include "data/BattleTally.h"
#include "data/GameData.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/PauseDialog.h"
#include "flow/SettingsPanel.h"
#include "host/AndroidHelper.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "player/killStreak.h"
#include "player/Player.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void UIManager::OnEnable() {
    if (pause) WhileEnabled(pause->onClick.Connect([this] { PauseGame(); }));
    // Nobody sees a battle while the phone shows its home screen.
    WhileEnabled(AndroidHelper::homePressed.Connect([this] { PauseGame(); }));
}

// A hidden window pauses like the home button, under the same conditions that PauseGame checks.
void UIManager::WindowHidden() { PauseGame(); }

void UIManager::SetActive(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void UIManager::SetKillStreakActive(bool value) {
    if (killStreak) killStreak->gameObject()->SetActive(value);
}

void UIManager::PauseGame() {
    if (!pauseDialog) return;
    // Only over a battle that is going on: opened over a result dialog, its
    // continue would unfreeze what that dialog froze.
    for (const Ref<GameObject>* other : {&winDialog, &loserDialog, &tryOutDialog, &unLockGun}) {
        if (*other && (*other)->activeInHierarchy()) return;
    }
    // Without the battle interface on screen there is no battle to pause, so a home press on the
    // start screen does nothing.
    if (!gameUI || !gameUI->activeInHierarchy()) return;
    // Show is the dialog's own way to open; switching the object on is the fallback when it
    // carries no PauseDialog.
    if (auto* dialog = pauseDialog->GetComponent<PauseDialog>()) {
        dialog->Show();
    } else {
        SetActive(pauseDialog, true);
    }
}

// Each call takes one step: with the settings over the pause dialog, the first closes the settings
// and the second continues the battle.
void UIManager::TogglePause() {
    // Through the buttons, as a finger would press them. The settings panel
    // closes first (it may stand over the pause dialog).
    if (SettingsPanel::Instance && SettingsPanel::Instance->IsOpen()) {
        if (SettingsPanel::Instance->closeButton) SettingsPanel::Instance->closeButton->Press();
    } else if (IsPaused()) {
        // IsPaused has already checked pauseDialog, so it is not tested again here.
        auto* dialog = pauseDialog->GetComponent<PauseDialog>();
        if (dialog && dialog->continueButton) dialog->continueButton->Press();
    } else if (pause) {
        pause->Press();
    }
}

bool UIManager::IsPaused() const { return pauseDialog && pauseDialog->activeInHierarchy(); }

// Hands the item back in every case, null included, so the Create methods can return the result
// directly.
GameObject* UIManager::UnderHpContent(GameObject* item) {
    if (item && hpContent) item->SetParent(hpContent.Get(), false);
    return item;
}

GameObject* UIManager::CreateZombieUI() {
    return UnderHpContent(ObjectPoolManager::Instance->GetZombieUI());
}

GameObject* UIManager::CreateInvincibleBuffUI() {
    return UnderHpContent(ObjectPoolManager::Instance->GetInvincibleBuffUI());
}

GameObject* UIManager::CreateInvisibleBuffUI() {
    return UnderHpContent(ObjectPoolManager::Instance->GetInvisibleBuffUI());
}

GameObject* UIManager::CreateAcceleratedBuffUI() {
    return UnderHpContent(ObjectPoolManager::Instance->GetAcceleratedBuffUI());
}

void UIManager::PlayCoinEffect() {
    if (coin1) coin1->Play();
    if (coin2) coin2->Play();
}

void UIManager::ShowStartGameGuideDialog() { SetActive(guide, true); }

void UIManager::OverStartGameGuide() {
    SetActive(guide, false);
    GameData::playerInfo.guidance.startGame = true;
    // Saved before the fight starts, so the finished guide is recorded however the battle ends.
    GameData::SavePlayerData();
    if (monsterManager) monsterManager->StartFightZombie();
}

void UIManager::StartGame() {
    GameData::canMove = true;
    scene().time().timeScale = 1.0f;
    // Undoes the pass zoom, which narrows the field of view to about 30 degrees and leaves it
    // there.
    if (Camera::Main()) Camera::Main()->fieldOfView = 60.0f;
    if (player) {
        player->ShowCurrentCrosshair(true);
        player->gameObject()->SetActive(true);
        player->KeepShotsAhead();
    }
    SetActive(startUI, false);
    SetActive(gameUI, true);
    if (monsterManager) monsterManager->StartGame();
    CoinManager::Instance->StartStatistical();
    // Read once, so the tally and the reported event carry the same level.
    // SceneChangeManager::LoadScene closes the tally again with End(false) when the battle is
    // left.
    int level = LevelManager::Instance->CurLevel();
    if (BattleTally::Instance) BattleTally::Instance->Begin(level);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", "um_plus_game_startlevel", std::to_string(level));
}

// Only swaps the two screens and hides the crosshair; dialogs, kill streak and health bars stay as
// they are, unlike in ChangeToStartSceneUI.
void UIManager::OverGame() {
    SetActive(startUI, true);
    SetActive(gameUI, false);
    if (player) player->ShowCurrentCrosshair(false);
}

void UIManager::ChangeToGameUI() {
    SetActive(gameUI, true);
    SetActive(startUI, false);
}

void UIManager::HideWordContentUI() {
    Log::Debug("HideWordContentUI");
    if (player) player->ShowCurrentCrosshair(false);
    SetActive(notPowerUI, false);
    SetActive(numberContent, false);
    SetKillStreakActive(false);
    // Hiding the container hides every bar under it but leaves the bars' own active flags, so
    // ShowWordContentUI brings back the same ones.
    SetActive(hpContent, false);
}

void UIManager::ShowWordContentUI() {
    SetActive(notPowerUI, true);
    SetActive(numberContent, true);
    SetActive(hpContent, true);
    if (player) player->ShowCurrentCrosshair(true);
    SetKillStreakActive(true);
}

// Like ShowWordContentUI, but without the crosshair, which StartGame has already shown when
// SceneChangeManager loads a battle.
void UIManager::LoadGameScene() {
    SetActive(notPowerUI, true);
    SetActive(numberContent, true);
    SetKillStreakActive(true);
    SetActive(hpContent, true);
}

void UIManager::ButtonDisable() {
    // The buttons stay in view and only stop reacting; one that is not set is skipped.
    for (Button* b : {gateling.Get(), protectiveScreen.Get(), power.Get()}) {
        if (b) b->interactable = false;
    }
}

void UIManager::ButtonEnable() {
    for (Button* b : {gateling.Get(), protectiveScreen.Get(), power.Get()}) {
        if (b) b->interactable = true;
    }
}

void UIManager::ChangeToStartSceneUI() {
    SetActive(gameUI, false);
    SetActive(startUI, true);
    if (player) player->ShowCurrentCrosshair(false);
    DialogReset();
    // HideWordContentUI may have switched these containers off. They go on again here, and the
    // calls below then clear what the last battle left in them.
    SetActive(notPowerUI, true);
    SetActive(numberContent, true);
    SetActive(hpContent, true);
    KillReset();
    HideAllHPSlider();
}

// Closing the pause dialog can give back the time scale it found, so a caller that needs normal
// speed sets it after this call, as LoadScene does.
void UIManager::DialogReset() {
    SetActive(winDialog, false);
    SetActive(pauseDialog, false);
    SetActive(loserDialog, false);
    SetActive(tryOutDialog, false);
    SetActive(unLockGun, false);
}

void UIManager::KillReset() {
    if (!killStreak) return;
    killStreak->Hide();
    killStreak->successionTime = 0;
    killStreak->killNumber = -1;
    // The object goes on again with its counters reset, since HideWordContentUI may have switched
    // it off.
    killStreak->gameObject()->SetActive(true);
}

void UIManager::SetHPSliderContent(GameObject* hpslider) {
    if (hpslider && hpContent) hpslider->SetParent(hpContent.Get(), false);
}

GameObject* UIManager::TakeHPBar(const Template& look) { return hpBars_.Take(scene(), look, hpContent.Get()); }

GameObject* UIManager::KeptHPBars() {
    // Made on first use and kept inactive, so a bar parked under it is out of view whatever its
    // own flag says. It is not hpContent, so HideAllHPSlider does not reach the parked bars.
    if (!keptHPBars_) {
        keptHPBars_ = scene().CreateObject("KeptHPBars", gameObject());
        keptHPBars_->SetActive(false);
    }
    return keptHPBars_.Get();
}

void UIManager::ReturnHPBar(GameObject* bar, const Template& look) { hpBars_.Return(bar, look, KeptHPBars()); }

void UIManager::KeepHPBars(const Template& look, std::size_t count) {
    hpBars_.Keep(scene(), look, count, KeptHPBars());
}

void UIManager::HideAllHPSlider() {
    if (!hpContent) return;
    // The bars are switched off but stay children of hpContent, so walking them by index skips
    // none.
    for (std::size_t i = 0; i < hpContent->childCount(); ++i) hpContent->GetChild(i)->SetActive(false);
}

}  // namespace zp
