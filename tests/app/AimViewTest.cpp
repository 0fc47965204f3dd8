/*
 * Plays one headless battle and checks that two ways of filling an AimView, from the live scene
 * and from the JSON state report, agree value for value. Each pass of the loop fills both views
 * from the same moment, gives the scene's view to the Aimer and runs the line it returns through
 * the Driver, then lets two frames go by. The views are refilled in place, so they can be compared
 * only before the next driver line runs.
 */
#include "app/AimView.h"

#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Aimer.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "app/StateReport.h"
#include "data/GameSettings.h"
#include "platform/core/Scene.h"
#include "support/TempSave.h"

namespace zp {
namespace {

// Compares with exact equality, since both views should carry the same rounded numbers. The size
// check is an ASSERT because the loop indexes both lists by the first one's length.
void ExpectSame(const AimView& fromScene, const AimView& fromReport, double t) {
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_EQ(fromScene.crossX, fromReport.crossX);
    EXPECT_EQ(fromScene.crossY, fromReport.crossY);
    EXPECT_EQ(fromScene.gain, fromReport.gain);
    ASSERT_EQ(fromScene.targets.size(), fromReport.targets.size());
    for (std::size_t i = 0; i < fromScene.targets.size(); ++i) {
        const AimView::Target &a = fromScene.targets[i], &b = fromReport.targets[i];
        EXPECT_EQ(a.onScreen, b.onScreen) << "zombie " << i;
        EXPECT_EQ(a.x, b.x) << "zombie " << i;
        EXPECT_EQ(a.y, b.y) << "zombie " << i;
        EXPECT_EQ(a.alive, b.alive) << "zombie " << i;
        EXPECT_EQ(a.invincible, b.invincible) << "zombie " << i;
        EXPECT_EQ(a.life, b.life) << "zombie " << i;
    }
}

// The driver's `aim` reads the scene, the bot the state report: over a
// battle with a crowd, zombies dying under the aim and an aim sensitivity
// that rounds, both see the same, so both aim alike; once the battle is won
// the scene's view says it is over.
TEST(AimView, TheSceneAndTheStateReportShowTheSameTargets) {
    testing::TempSave save;
    Options options;
    options.headless = true;
    options.savePath = (save.dir() / "aim.db").string();
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    std::string error;
    auto game = Game::Start(options, "", error);
    ASSERT_TRUE(game) << error;
    std::ostringstream out;
    Driver driver(*game, out);
    game->BuildScene();
    GameSettings settings = Settings::Current();
    settings.aimSensitivity = 1.374f;
    Settings::Apply(settings);
    bool quit = false;
    for (const char* line : {"click UIButtons/startGame", "click UIManager/guide", "stress 30"}) {
        ASSERT_TRUE(driver.Execute(line, quit, error)) << line << ": " << error;
    }
    Aimer aimer;
    AimView fromScene, fromReport;
    bool over = false;
    std::size_t mostTargets = 0;
    for (int looks = 0; looks < 60 * 60 && !over; ++looks) {
        over = !AimView::FromScene(game->scene(), fromScene);
        if (over) break;
        const OrderedJson state = StateReport(game->scene());
        AimView::FromReport(state, fromReport);
        // A look takes two frames, so the views are compared every 40 frames.
        if (looks % 20 == 0) ExpectSame(fromScene, fromReport, game->scene().time().time);
        mostTargets = std::max(mostTargets, fromReport.targets.size());
        if (const std::string next = aimer.Next(fromScene); !next.empty()) {
            ASSERT_TRUE(driver.Execute(next, quit, error)) << next << ": " << error;
        }
        ASSERT_TRUE(driver.Execute("frames 2", quit, error));
        // A failed ASSERT inside ExpectSame leaves only that function, so the loop has to look for
        // failures itself.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(over) << "the aim won the first level within a minute";
    EXPECT_GT(mostTargets, 30u) << "checked with the crowd on the field";
    game->Stop();
}

}  // namespace
}  // namespace zp
