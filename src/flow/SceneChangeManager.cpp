/*
 * Carries out a switch of screen. LoadScene first clears away what the battle left (tally, pending
 * battle end, pooled objects, zombies, time scale), then runs the loader of the wanted screen, and
 * last shows the environment for the current level. The weapon screen is the start screen's loader
 * plus a weapon selection on top.
 */
#include "flow/SceneChangeManager.h"

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/BattleTally.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "player/Player.h"
#include "props/PropTooltip.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void SceneChangeManager::OnEnable() { UpdateScene(); }

int SceneChangeManager::EnvironmentIndex(int level, int interval, int count) {
    // Keeps the division and the remainder below from dividing by zero; an empty list gives index
    // 0, which ShowScene's loop then never reaches.
    if (interval <= 0 || count <= 0) return 0;
    // With interval 5 and three environments, level 4 gives 0, level 5 gives 1, and level 15 wraps
    // round to 0.
    return (level / interval) % count;
}

void SceneChangeManager::UpdateScene() {
    int level = LevelManager::Instance->CurLevel();
    int index = EnvironmentIndex(level, interval, static_cast<int>(environments.size()));
    Log::Debug("{0}", index);
    ShowScene(index);
}

void SceneChangeManager::ShowScene(int curLevel) {
    for (std::size_t i = 0; i < environments.size(); ++i) {
        GameObject* environment = environments[i].Get();
        if (!environment) continue;
        // Position of the first occurrence, so a repeated entry is shown once.
        std::size_t first = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (environments[j].Get() == environment) {
                first = j;
                break;
            }
        }
        if (static_cast<int>(first) == curLevel) {
            environment->SetActive(true);
        } else if (environment->activeInHierarchy()) {
            environment->SetActive(false);
        }
    }
}

int SceneChangeManager::ActiveEnvironment() const {
    for (std::size_t i = 0; i < environments.size(); ++i) {
        if (environments[i] && environments[i]->activeInHierarchy()) return static_cast<int>(i);
    }
    return -1;
}

void SceneChangeManager::LoadScene(GameType gameType) {
    // Leaving a battle ends it for the statistics (a no-op once it was decided).
    if (BattleTally::Instance) BattleTally::Instance->End(false);
    if (gameManager) gameManager->CancelBattleEnd();
    ObjectPoolManager::Instance->RecycleAll();
    if (monsterManager) monsterManager->RecycleAllZombie();
    // The battle may have been left paused or at half speed; the loaders below should not start
    // from that.
    scene().time().timeScale = 1.0f;
    switch (gameType) {
        case GameType::GameScene:
            LoadGameScene();
            break;
        case GameType::SelectWeapon:
            LoadSelectWeapon();
            break;
        case GameType::StartScene:
            LoadStartScene();
            break;
    }
    // Again: a pause dialog the switch closed gives back the time scale it
    // found, the pass zoom's half speed among them.
    scene().time().timeScale = 1.0f;
    UpdateScene();
}

void SceneChangeManager::LoadStartScene() {
    if (player) player->ChangeToStart();
    UIManager::Instance->ChangeToStartSceneUI();
    if (monsterManager) {
        // Routines are stopped before the reset, so that none still waiting resumes on the reset
        // state.
        monsterManager->StopAllCoroutines();
        monsterManager->DateRest();
    }
    if (player) player->InitPlayer();
    // Coins won by a video or spent since the battle show on the start screen.
    CoinManager::Instance->CoinNumber(GameData::playerInfo.playerCoins);
}

void SceneChangeManager::LoadSelectWeapon() {
    // The whole start-screen switch comes first, so the selection below works on a player and
    // interface already set back.
    LoadStartScene();
    if (weaponSelect) {
        weaponSelect->SelectFusillade();
        weaponSelect->UpDataWeaponInfo();
        weaponSelect->OnSelectRifle(GameData::playerInfo.selectRifeID);
    }
}

void SceneChangeManager::LoadGameScene() {
    if (monsterManager) {
        monsterManager->StopAllCoroutines();
        monsterManager->DateRest();
    }
    auto& ui = UIManager::Instance;
    // Dialogs close before StartGame: a closing pause dialog gives back an old time scale, and
    // StartGame then sets it to 1.
    ui->DialogReset();
    ui->StartGame();
    ui->KillReset();
    ui->HideAllHPSlider();
    if (ui->propTooltip) ui->propTooltip->PropTooltipReset();
    // Last, because HideWordContentUI may have switched off the containers that this turns on
    // again.
    ui->LoadGameScene();
}

}  // namespace zp
