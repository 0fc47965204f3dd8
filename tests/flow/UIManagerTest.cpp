/*
 * Drives the UI hub through a game started from a prepared save: starting a level, pausing, hiding
 * and showing battle panels, locking the boost buttons and closing the aiming guide of level one.
 * Each test begins with StartAt, which stores the player record, starts the game and only then
 * fetches the hub, so ui is null until that call. The checks read what the hub leaves behind in
 * the scene, the static game data, the camera and the recorded host calls.
 */
#include "flow/UIManager.h"

#include <gtest/gtest.h>

#include "data/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/killStreak.h"
#include "player/Player.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

class Hub : public testing::GameFixture {
protected:
    void StartAt(int level, bool guideDone) {
        PlayerInfo info(101, 0, level, 0, 0, 1007, false, false, true, 0);
        // True counts the aiming guide as already done; the guide test passes false to see it open
        // on level 1.
        info.guidance.startGame = guideDone;
        save.store().Set(GameData::PlayerString, info);
        Start();
        ui = UIManager::Instance;
    }
    UIManager* ui = nullptr;
};

TEST_F(Hub, StartGameRightAfterAPauseUnfreezesAndSendsTheLevel) {
    StartAt(7, true);
    ui->StartGame();
    ui->pause->Press();
    ASSERT_TRUE(ui->IsPaused());
    // These asserts make sure the game really is frozen, or the checks after the second StartGame
    // would prove nothing.
    ASSERT_EQ(scene->time().timeScale, 0.0f);
    ASSERT_FALSE(GameData::canMove);
    // Moves the view away from 60 so that the reset checked below can be seen.
    Camera::Main()->fieldOfView = 35.0f;
    // Forgets the calls made by start up and the first StartGame, so the level event found below
    // must come from the second.
    host.calls.clear();

    ui->StartGame();
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    EXPECT_TRUE(GameData::canMove);
    EXPECT_EQ(Camera::Main()->fieldOfView, 60.0f);
    EXPECT_TRUE(ui->gameUI->activeSelf());
    EXPECT_FALSE(ui->startUI->activeSelf());
    EXPECT_TRUE(ui->player->gameObject()->activeSelf());
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"UMOnEvent", {"um_plus_game_startlevel", "7"}}));
}

TEST_F(Hub, WordContentHidesAndComesBackWithoutAWeapon) {
    StartAt(3, true);
    ui->StartGame();
    ui->HideWordContentUI();
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "HideWordContentUI"));
    for (const Ref<GameObject>* part : {&ui->notPowerUI, &ui->numberContent, &ui->hpContent}) {
        EXPECT_FALSE((*part)->activeSelf());
    }
    EXPECT_FALSE(ui->killStreak->gameObject()->activeSelf());
    ui->ShowWordContentUI();
    for (const Ref<GameObject>* part : {&ui->notPowerUI, &ui->numberContent, &ui->hpContent}) {
        EXPECT_TRUE((*part)->activeSelf());
    }
    EXPECT_TRUE(ui->killStreak->gameObject()->activeSelf());
}

TEST_F(Hub, KillResetLeavesAnActiveEmptyStreak) {
    StartAt(3, true);
    ui->killStreak->killNumber = 6;
    ui->killStreak->successionTime = 1.5f;
    // Switched off by hand, so the check shows that KillReset itself turns it on again.
    ui->killStreak->gameObject()->SetActive(false);
    ui->KillReset();
    EXPECT_TRUE(ui->killStreak->gameObject()->activeSelf());
    // An empty streak stands at -1, not at 0.
    EXPECT_EQ(ui->killStreak->killNumber, -1);
    EXPECT_EQ(ui->killStreak->successionTime, 0.0f);
}

TEST_F(Hub, BarsHideAndBoostButtonsLock) {
    StartAt(3, true);
    GameObject* bar1 = ui->hpContent->CreateChild("bar1");
    GameObject* bar2 = ui->hpContent->CreateChild("bar2");
    // activeSelf is the object's own flag, so this one stays true although its parent bar is
    // switched off.
    GameObject* grandchild = bar2->CreateChild("fill");
    ui->HideAllHPSlider();
    EXPECT_FALSE(bar1->activeSelf());
    EXPECT_FALSE(bar2->activeSelf());
    EXPECT_TRUE(grandchild->activeSelf());  // only direct children

    ui->ButtonDisable();
    for (const Ref<Button>* b : {&ui->gateling, &ui->protectiveScreen, &ui->power}) EXPECT_FALSE((*b)->interactable);
    ui->ButtonEnable();
    for (const Ref<Button>* b : {&ui->gateling, &ui->protectiveScreen, &ui->power}) EXPECT_TRUE((*b)->interactable);
}

TEST_F(Hub, PauseButtonListensOnlyWhileTheHubIsEnabled) {
    StartAt(3, true);
    ui->StartGame();
    // The same press is tried with the hub disabled and enabled; the second one shows that the
    // button listens again.
    ui->SetEnabled(false);
    ui->pause->Press();
    EXPECT_FALSE(ui->pauseDialog->activeSelf());
    ui->SetEnabled(true);
    ui->pause->Press();
    EXPECT_TRUE(ui->pauseDialog->activeSelf());
}

TEST_F(Hub, TheAimingGuideOfLevelOneHoldsTheWavesUntilClosed) {
    StartAt(1, false);
    ui->StartGame();
    EXPECT_TRUE(ui->guide->activeSelf());
    EXPECT_EQ(MonsterManager::Instance->currentNumber, 0);
    EXPECT_EQ(host.CountOf("UMOnEvent"), 3u);  // GameOne, StartGameGuide, start level

    ui->guide->GetComponent<Button>()->Press();
    EXPECT_FALSE(ui->guide->activeSelf());
    EXPECT_TRUE(GameData::playerInfo.guidance.startGame);
    // Reads the record back from the store, since the flag in memory alone would be lost with the
    // next start.
    EXPECT_TRUE(save.store().Get(GameData::PlayerString, PlayerInfo()).guidance.startGame);
    EXPECT_EQ(MonsterManager::Instance->currentNumber, 1);

    // Once done, level 1 fights at once.
    ui->StartGame();
    EXPECT_FALSE(ui->guide->activeSelf());
}

}  // namespace
}  // namespace zp
