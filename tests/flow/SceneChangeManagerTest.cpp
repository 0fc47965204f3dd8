/*
 * Checks how the game picks and shows an environment for a level, and how it moves between the
 * start screen and a battle. The first two tests need no full game: one calls the index
 * calculation alone, the other gives a manager three plain objects in a bare scene. The fixture
 * tests start the real scene and go through the start button or LoadScene, then read the result
 * from the UI roots, the time scale and the wave manager. LoadScene takes the level from
 * LevelManager, so the level is set before the call.
 */
#include "flow/SceneChangeManager.h"

#include <gtest/gtest.h>

#include "data/LevelManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shop/WeaponSelect.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

TEST(SceneChangeEnvironment, IndexOverLevelsAndIntervals) {
    struct Case {
        int level, interval, count, expected;
    };
    // The expected index is level / interval in whole numbers, modulo count. Level 14 with
    // interval 5 gives 2, and 2 % 3 is 2; level 15 gives 3, which wraps to 0. A count of 1 always
    // ends at 0, and an interval of zero must not reach the division.
    const Case cases[] = {
        {1, 5, 3, 0},  {4, 5, 3, 0},  {5, 5, 3, 1},  {9, 5, 3, 1}, {10, 5, 3, 2},
        {14, 5, 3, 2}, {15, 5, 3, 0}, {19, 5, 3, 0}, {20, 5, 3, 1}, {60, 5, 3, 0},
        {1, 1, 3, 1},  {2, 1, 3, 2},  {3, 1, 3, 0},  {7, 3, 2, 0}, {7, 0, 3, 0},  // interval 0: index 0
        {5, 5, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneChangeManager::EnvironmentIndex(c.level, c.interval, c.count), c.expected)
            << "level " << c.level << " interval " << c.interval << " count " << c.count;
    }
}

TEST(SceneChangeEnvironment, ShowSceneLeavesExactlyTheChosenOneActive) {
    Scene scene;
    scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    auto* switcher = scene.CreateObject("switcher")->AddComponent<SceneChangeManager>();
    for (int i = 0; i < 3; ++i) switcher->environments.emplace_back(scene.CreateObject("env" + std::to_string(i)));
    // The order covers a jump to the last, a step back to the first, and showing the same one
    // twice, which must not switch it off.
    for (int index : {2, 0, 1, 1}) {
        switcher->ShowScene(index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(switcher->environments[i]->activeSelf(), i == index);
    }
    // An index past the list deactivates all.
    switcher->ShowScene(7);
    // With nothing active there is no valid index to report, so the answer is -1 and callers can't
    // use it as a list position unchecked.
    EXPECT_EQ(switcher->ActiveEnvironment(), -1);
}

class SceneSwitch : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
        ui = UIManager::Instance;
        switcher = SceneChangeManager::Instance;
    }
    UIManager* ui = nullptr;
    SceneChangeManager* switcher = nullptr;
};

TEST_F(SceneSwitch, StartButtonBeginsABattle) {
    scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    EXPECT_FALSE(ui->startUI->activeInHierarchy());
    EXPECT_TRUE(ui->gameUI->activeInHierarchy());
    EXPECT_TRUE(scene->Find("Player")->activeSelf());
    // Level 1 on a new save: the aiming guide comes before the first wave.
    EXPECT_TRUE(ui->guide->activeSelf());
    EXPECT_EQ(MonsterManager::Instance->currentNumber, 0);
    // The event has to be the last call made to the host, with the level passed as text; a host
    // call added after it in the start path would break this line.
    EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"UMOnEvent", {"um_plus_game_startlevel", "1"}}));
}

TEST_F(SceneSwitch, LoadSceneFromAPausedBattleRestoresTimeScaleAndShowsStartScreen) {
    ui->StartGame();
    ui->pause->Press();
    EXPECT_TRUE(ui->pauseDialog->activeSelf());
    // These two asserts make sure the battle is really frozen first. Otherwise a time scale of 1
    // after LoadScene would say nothing about restoring it.
    ASSERT_EQ(scene->time().timeScale, 0.0f);
    ASSERT_FALSE(GameData::canMove);

    switcher->LoadScene(GameType::StartScene);
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    EXPECT_FALSE(ui->pauseDialog->activeSelf());
    EXPECT_TRUE(ui->startUI->activeInHierarchy());
    EXPECT_FALSE(ui->gameUI->activeInHierarchy());
    EXPECT_FALSE(scene->Find("Player")->activeSelf());
    // The wave state of the battle is reset.
    EXPECT_EQ(MonsterManager::Instance->currentNumber, 0);
    EXPECT_EQ(MonsterManager::Instance->deathZombieCount, 0);
    EXPECT_EQ(MonsterManager::Instance->timeRefresh, 8);
    EXPECT_TRUE(MonsterManager::Instance->zombies.empty());
}

TEST_F(SceneSwitch, SelectWeaponOpensTheRifleList) {
    switcher->LoadScene(GameType::SelectWeapon);
    EXPECT_TRUE(ui->startUI->activeInHierarchy());
    EXPECT_EQ(WeaponSelect::Instance->openList, 1);
}

// Each level is compared with the one just before it, so both a missed change and an extra one
// show up. With an interval of 5 and three environments, the index would go from 0 to 1 at level
// 5, to 2 at level 10 and back to 0 at level 15.
TEST_F(SceneSwitch, NextLevelChangesTheEnvironmentExactlyAtMultiplesOfTheInterval) {
    int previous = switcher->ActiveEnvironment();
    for (int level = 2; level <= 16; ++level) {
        LevelManager::Instance->CurLevel(level);
        switcher->LoadScene(GameType::GameScene);
        int now = switcher->ActiveEnvironment();
        EXPECT_EQ(now != previous, level % switcher->interval == 0) << "level " << level;
        // Every switch ends with exactly one active environment.
        int active = 0;
        // Counts the active flags directly, since an index alone would not reveal a second
        // environment left on.
        for (auto& env : switcher->environments) active += env->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        previous = now;
        EXPECT_TRUE(ui->gameUI->activeInHierarchy());
    }
}

}  // namespace
}  // namespace zp
