/*
 * Plays real battles on the game's scene and checks what pausing freezes, what continuing restores
 * and what leaving discards. The fixture stores a player record, starts the scene, presses the
 * start button and runs until zombies are on the field. The tests then pause through the button,
 * the toggle, a hidden window or a host message, and leave the pause through the dialog or the
 * toggle. They judge the outcome mainly by the scene's time scale, the active panels and the
 * zombies' positions.
 */
#include "flow/PauseDialog.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "data/Statistics.h"
#include "flow/PassLevelAnimation.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "player/Crosshairs.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

// A battle on level 3 (the waves start at once) on the real scene.
class Pause : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerInfo info(101, 0, 3, 0, 0, 1007, false, false, true, 0);
        info.guidance.startGame = true;
        // The record goes into the store before Start(), so the game comes up on level 3 instead
        // of on a fresh save.
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(5);
        Start();
        // These pointers belong to the scene just started, so a test that rebuilds the fixture
        // gets new ones only by running SetUp again.
        ui = UIManager::Instance;
        waves = MonsterManager::Instance;
        dialog = ui->pauseDialog->GetComponent<PauseDialog>();
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
        player = Player::Instance;
        // Four seconds are 240 frames. An empty field would let the position comparisons pass
        // without proving anything, hence the assertion.
        Seconds(4.0f);
        ASSERT_FALSE(waves->zombies.empty());
    }

    // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product just under 72 still gives 72 and not 71.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Copies the positions in list order, so comparing two results also catches a zombie added,
    // removed or reordered.
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (Zombie* z : waves->zombies) out.push_back(z->gameObject()->position());
        return out;
    }

    // Asks for the held weapon on each call, so the answer follows a weapon change.
    bool CrosshairShown() const { return player->GetCurWeapon()->crosshairs->gameObject()->activeInHierarchy(); }

    UIManager* ui = nullptr;
    MonsterManager* waves = nullptr;
    PauseDialog* dialog = nullptr;
    Player* player = nullptr;
};

TEST_F(Pause, AMinuteOfPauseChangesNothingAndContinueGoesOnWhereItStopped) {
    ui->pause->Press();
    ASSERT_TRUE(ui->IsPaused());
    EXPECT_EQ(scene->time().timeScale, 0.0f);
    EXPECT_FALSE(GameData::canMove);
    EXPECT_FALSE(CrosshairShown());

    // The values are taken after the pause and before any further frame, so whatever differs later
    // changed while paused.
    const std::vector<Vector3> before = Positions();
    const std::size_t onField = waves->zombies.size();
    const int wave = waves->currentNumber, timer = waves->timeRefresh, hp = player->HP();
    const int bullets = player->GetCurWeapon()->curBulletCount;
    const Vector3 sight = player->crosshairs->localPosition();
    // A finger on the dialog neither aims nor fires.
    UIInput& input = UIInput::For(*scene);
    // The finger travels from 900 to 1000 in ten steps, one a frame, so a drag that still reached
    // the crosshairs would have ten chances to move them.
    input.Down({900, 420});
    for (int i = 1; i <= 10; ++i) {
        input.Move({900.0f + 10.0f * static_cast<float>(i), 420.0f});
        Frames(1);
    }
    input.Up();
    Seconds(60.0f);
    EXPECT_EQ(Positions(), before) << "no zombie moved";
    EXPECT_EQ(waves->zombies.size(), onField);
    EXPECT_EQ(waves->currentNumber, wave) << "no wave started";
    EXPECT_EQ(waves->timeRefresh, timer);
    EXPECT_EQ(player->HP(), hp);
    EXPECT_EQ(player->GetCurWeapon()->curBulletCount, bullets);
    EXPECT_EQ(player->crosshairs->localPosition(), sight);

    dialog->continueButton->Press();
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    EXPECT_TRUE(GameData::canMove);
    EXPECT_TRUE(CrosshairShown());
    // No frame has run since the button was pressed, so continuing must not make up for the paused
    // minute in one jump.
    EXPECT_EQ(Positions(), before) << "it goes on from where it stood";
    // Movement afterwards shows that the pause held the zombies still, and not a battle that had
    // stalled anyway.
    Seconds(2.0f);
    EXPECT_NE(Positions(), before);
}

TEST_F(Pause, EscPausesAndContinuesAndLeaveGoesToTheStartScreen) {
    ui->TogglePause();
    EXPECT_TRUE(ui->IsPaused());
    ui->TogglePause();
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_EQ(scene->time().timeScale, 1.0f);

    ui->TogglePause();
    // Leaving is done from a paused state, so it has to end the pause, restore the time scale,
    // swap the panels and clear the field.
    dialog->leaveButton->Press();
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_TRUE(ui->startUI->activeInHierarchy());
    EXPECT_FALSE(ui->gameUI->activeInHierarchy());
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    EXPECT_TRUE(waves->zombies.empty());
    // Esc on the start screen opens nothing.
    ui->TogglePause();
    EXPECT_FALSE(ui->IsPaused());
}

// The game-over delay runs on game time: a pause holds the loser dialog back
// until the battle goes on, and no pause opens over it.
TEST_F(Pause, NoLossOpensBehindThePauseAndNoPauseOverTheLoss) {
    // Taking off exactly the current hit points kills the player in one hit.
    player->SubHP(player->HP(), HurtType::WeaponHurt);
    ASSERT_LE(player->HP(), 0);
    // No frame runs between the death and the pause, so the whole delay is still ahead when time
    // stops.
    ui->pause->Press();
    Seconds(60.0f);
    EXPECT_FALSE(ui->loserDialog->activeInHierarchy());
    dialog->continueButton->Press();
    // 1.2 seconds are 72 frames, a little more than the one-second delay.
    Seconds(1.2f);
    EXPECT_TRUE(ui->loserDialog->activeInHierarchy());
    ui->pause->Press();
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_EQ(scene->time().timeScale, 1.0f);
}

// Continuing has to bring back the speed found when the pause began. Here the scale goes 0.5, 0,
// 0.5, so a resume that simply wrote 1 would fail.
TEST_F(Pause, ContinuingDuringThePassAnimationKeepsItsHalfSpeed) {
    scene->Find("PassLevelAnimation")->GetComponent<PassLevelAnimation>()->ShowPassLevelAnimation();
    ASSERT_EQ(scene->time().timeScale, 0.5f);
    ui->TogglePause();
    EXPECT_EQ(scene->time().timeScale, 0.0f);
    ui->TogglePause();
    EXPECT_EQ(scene->time().timeScale, 0.5f);
}

// Leaving a battle in the moment before its result dialog (the second
// between the last hit point and the loss, the pass zoom) drops that
// result, whichever way the pause came: the start screen, and a battle
// begun from it at once, run at full speed with no result dialog over them.
TEST_F(Pause, LeavingBeforeTheResultDialogDropsTheResult) {
    struct Way {
        const char* name;
        std::function<void()> pause;
    };
    // The lambdas capture the fixture and read ui and scene when called, so they stay usable after
    // the fixture is rebuilt between combinations.
    const Way ways[] = {
        {"button", [this] { ui->pause->Press(); }},
        {"Esc", [this] { ui->TogglePause(); }},
        {"focus loss", [this] { ui->WindowHidden(); }},
        {"home message", [this] { scene->Find("AndroidHelper")->GetComponent<AndroidHelper>()->Receive("HomePressed"); }},
    };
    // The framework has already run SetUp for the first combination. The other seven of the eight
    // (two endings, four ways to pause) rebuild the battle themselves.
    bool first = true;
    for (const std::string end : {"loss", "pass"}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(end + ", paused by " + way.name);
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            if (end == "loss") {
                player->SubHP(player->HP(), HurtType::WeaponHurt);
                // Half a second lands in the middle of the one-second delay, when the loss is due
                // but not yet shown.
                Seconds(0.5f);
            } else {
                // Kills whatever is alive each frame until the zoom halves the time scale. The
                // limit of 36000 frames, ten minutes of play, turns a pass that never comes into a
                // failure instead of a hang.
                for (int frame = 0; frame < 36000 && scene->time().timeScale != 0.5f; ++frame) {
                    // The loop walks a snapshot, so a death that alters the live list cannot upset
                    // the iteration. Zombies already at zero are not killed twice.
                    for (Zombie* z : waves->zombies.Snapshot()) {
                        if (z->CurHP() > 0) z->CurHP(0);
                    }
                    Frames(1);
                }
                ASSERT_EQ(scene->time().timeScale, 0.5f) << "the pass zoom";
                Seconds(0.3f);
            }
            way.pause();
            ASSERT_TRUE(ui->IsPaused());
            dialog->leaveButton->Press();
            EXPECT_EQ(scene->time().timeScale, 1.0f) << "the start screen at full speed";
            // Long enough for a result still pending to show up over the start screen.
            Seconds(4.0f);
            EXPECT_TRUE(ui->startUI->activeInHierarchy());
            EXPECT_FALSE(ui->loserDialog->activeInHierarchy());
            EXPECT_FALSE(ui->winDialog->activeInHierarchy());
            EXPECT_EQ(scene->time().timeScale, 1.0f);
            // The second battle starts in the same scene without a rebuild, so anything left over
            // from the first would surface here.
            scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
            Seconds(4.0f);
            EXPECT_TRUE(ui->gameUI->activeInHierarchy());
            EXPECT_FALSE(ui->loserDialog->activeInHierarchy());
            EXPECT_FALSE(ui->winDialog->activeInHierarchy());
            EXPECT_EQ(scene->time().timeScale, 1.0f);
            EXPECT_EQ(LevelManager::Instance->CurLevel(), 3) << "a level left is not passed";
            EXPECT_EQ(Statistics::record.levelsPassed, 0);
        }
    }
}

}  // namespace
}  // namespace zp
