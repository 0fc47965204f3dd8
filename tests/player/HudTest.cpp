/*
 * Tests the pieces of the heads-up display one at a time: the kill streak, the hearts, the
 * ammunition counter, the circle crosshair and the touch logger. The shared fixture supplies a
 * canvas and a camera, each test wires its own component inside Build, and Run advances the scene
 * in 0.02 s steps. Expected values follow from the times and positions set during wiring, so
 * changing one of those means reworking the checks that depend on it.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "player/BulletsCountUI.h"
#include "player/CircleCrosshairs.h"
#include "player/HPView.h"
#include "player/SingleHP.h"
#include "player/TouchLogger.h"
#include "player/killStreak.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;

// A canvas and a camera; each test adds the piece it looks at.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([&] {
            scene.CreateObject("Main Camera")->AddComponent<Camera>();
            canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
        });
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* object = scene.CreateObject(name, parent);
        object->AddComponent<RectTransform>();
        return object;
    }

    void Run(float seconds) {
        // Rounded to the nearest step, so Run(kStep) is exactly one tick.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) scene.Tick(kStep);
    }

    // Members are constructed in declaration order and destroyed in reverse, so this is set up
    // before the scene and outlives it. Keep it above scene.
    testing::FreshRuntimeRun run;
    Scene scene;
    GameObject* canvas = nullptr;
};

class KillStreakTest : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        scene.Build([&] {
            GameObject* root = Child(canvas, "killStreak");
            streak = root->AddComponent<killStreak>();
            // The times in the tests are chosen around this wait: 0.5 s between kills keeps a
            // streak alive, 2.5 s ends it.
            streak->waitTime = 2.0f;
            streak->text = Child(root, "text")->AddComponent<Text>();
            streak->slider = Child(root, "slider")->AddComponent<Image>();
        });
        Run(kStep);  // the first step ends the empty streak: the count is 0
    }
    killStreak* streak = nullptr;
};

TEST_F(KillStreakTest, TwoQuickKillsShowTwoAndAKillAfterTheWaitStartsAfresh) {
    EXPECT_EQ(streak->killNumber, 0);
    streak->Kill();
    EXPECT_FALSE(streak->Shown()) << "one kill is no streak";
    Run(0.5f);
    streak->Kill();
    EXPECT_TRUE(streak->Shown());
    EXPECT_EQ(streak->text->text, "2");
    Run(1.0f);
    // One of the 2 seconds is left, hence 0.5. The second kill must have refilled the wait:
    // counted from the first kill, 1.5 s would have gone and the bar would stand at 0.25. A step
    // is worth 0.01 of the bar, so the tolerance is two steps.
    EXPECT_NEAR(streak->slider->fillAmount(), 0.5f, 0.02f) << "the time left";
    Run(1.5f);  // 2.5 s after the second kill
    EXPECT_FALSE(streak->Shown());
    streak->Kill();
    EXPECT_FALSE(streak->Shown()) << "a new streak shows nothing until its second kill";
    streak->Kill();
    EXPECT_EQ(streak->text->text, "2");
    EXPECT_TRUE(streak->Shown());
}

TEST_F(KillStreakTest, AHurtBetweenTwoKillsHidesTheCounterAndTheNextKillShowsNothing) {
    streak->Kill();
    streak->Kill();
    streak->Kill();
    EXPECT_EQ(streak->text->text, "3");
    streak->InterruptKill();
    EXPECT_FALSE(streak->Shown());
    // One below the 0 of a fresh streak, which is why the next kill still leaves the counter
    // hidden.
    EXPECT_EQ(streak->killNumber, -1);
    streak->Kill();
    EXPECT_FALSE(streak->Shown());
}

TEST_F(Hud, HeartsShowTheHitPointsLeftWithinTheirNumber) {
    HPView* view = nullptr;
    scene.Build([&] {
        GameObject* row = Child(canvas, "hpView");
        row->AddComponent<HorizontalLayout>()->spacing = 40;
        view = row->AddComponent<HPView>();
        view->HPTemplate = Template{"heart", [](Scene& s, GameObject* parent) {
                                        GameObject* heart = s.CreateObject("heart", parent);
                                        heart->AddComponent<RectTransform>();
                                        // Since C++17 the right side of an assignment is evaluated
                                        // first, so the Image is added before the SingleHP that
                                        // refers to it.
                                        heart->AddComponent<SingleHP>()->heart = heart->AddComponent<Image>();
                                        return heart;
                                    }};
    });
    // Reads the view's list anew at each call, so it stays valid after the hearts are replaced.
    auto shown = [&] {
        int n = 0;
        for (const Ref<SingleHP>& heart : view->singleHPs) n += heart->Shown() ? 1 : 0;
        return n;
    };
    view->CurHP(3);  // no hearts yet: nothing happens
    // The value is kept even with no hearts to draw it on.
    EXPECT_EQ(view->CurHP(), 3);
    view->SetTotalHP(10);
    ASSERT_EQ(view->singleHPs.size(), 10u);
    // Hit points below zero show no hearts, and those above the total show all ten: -3 gives 0 and
    // 25 gives 10.
    const std::pair<int, int> cases[] = {{10, 10}, {0, 0}, {4, 4}, {-3, 0}, {25, 10}};
    for (const auto& [hp, hearts] : cases) {
        view->CurHP(hp);
        EXPECT_EQ(shown(), hearts) << hp;
    }
    // The first hearts are the ones left.
    view->CurHP(2);
    // With 2 hit points, indexes 0 and 1 are lit and index 2 is the first dark one.
    EXPECT_TRUE(view->singleHPs[1]->Shown());
    EXPECT_FALSE(view->singleHPs[2]->Shown());
    // A new total makes the row anew; the old hearts go at the end of the frame.
    view->SetTotalHP(12);
    EXPECT_EQ(view->singleHPs.size(), 12u);
    // The list has its new size at once, but the row needs this tick to drop the old children;
    // until then it could hold 10 + 12 = 22.
    Run(kStep);
    EXPECT_EQ(view->gameObject()->childCount(), 12u);
    // In a row, left to right.
    const float x0 = view->singleHPs[0]->gameObject()->GetComponent<RectTransform>()->WorldRect().x;
    const float x1 = view->singleHPs[1]->gameObject()->GetComponent<RectTransform>()->WorldRect().x;
    // Left edges differ by the layout's spacing of 40 alone.
    EXPECT_FLOAT_EQ(x1 - x0, 40.0f);
    view->DestroyHP();
    EXPECT_TRUE(view->singleHPs.empty());
}

TEST_F(Hud, TheAmmunitionCounterWritesTheCountAndTheTotalAfterASlash) {
    BulletsCountUI* count = nullptr;
    scene.Build([&] {
        GameObject* root = Child(canvas, "BulletsCountUI");
        count = root->AddComponent<BulletsCountUI>();
        count->curBulltesCount = Child(root, "cur")->AddComponent<Text>();
        count->totalBulltesCount = Child(root, "total")->AddComponent<Text>();
    });
    count->CurBulltesNumber(17);
    count->TotalBulltesCount(30);
    // The current count is written bare; the slash belongs to the total's text.
    EXPECT_EQ(count->curBulltesCount->text, "17");
    EXPECT_EQ(count->totalBulltesCount->text, "/30");
}

TEST_F(Hud, TheCircleCrosshairSwellsAndComesBackWhileTheSideMarksStayStill) {
    CircleCrosshairs* sight = nullptr;
    scene.Build([&] {
        GameObject* root = Child(canvas, "Crosshair");
        sight = root->AddComponent<CircleCrosshairs>();
        sight->jumpTime = 0.2f;
        sight->twinkleTime = 0.1f;
        sight->circle = Child(root, "circle")->AddComponent<Image>();
        sight->cross = Child(root, "cross")->AddComponent<Image>();
        sight->iconLeft = Child(root, "iconLeft")->AddComponent<Image>();
        sight->iconLeft->gameObject()->localPosition({-40, 0, 0});
    });
    Run(kStep);
    sight->FireAnimation(0.1f);
    EXPECT_TRUE(sight->cross->enabled());
    Run(0.1f);
    // 0.1 s is half of the 0.2 s jump, where the circle is largest at one and a half times its
    // size. The flash, set to 0.1 s, has ended by then too.
    EXPECT_NEAR(sight->circle->gameObject()->localScale().x, 1.5f, 0.01f);
    EXPECT_FALSE(sight->cross->enabled());
    Run(0.12f);
    // 0.22 s after the shot the jump is over, and the scale must be back at 1 with no drift left.
    EXPECT_FLOAT_EQ(sight->circle->gameObject()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(sight->iconLeft->gameObject()->localPosition().x, -40.0f);
}

TEST_F(Hud, TheTouchLoggerWritesEverySwipeOnceSwitchedOn) {
    TouchLogger* logger = nullptr;
    scene.Build([&] {
        GameObject* probe = scene.CreateObject("TouchLogger");
        probe->localPosition({0, 0, 10});
        logger = probe->AddComponent<TouchLogger>();
        logger->SetEnabled(false);
    });
    UIInput& input = UIInput::For(scene);
    // Press, move and release all come before one tick, so the whole gesture is fed in within a
    // single frame.
    auto swipe = [&] {
        input.Down({900, 500});
        input.Move({950, 520});
        input.Up();
        scene.Tick(kStep);
    };
    swipe();
    EXPECT_FALSE(Log::Contains(LogLevel::Debug, "OnDrag")) << "off, it says nothing";
    logger->SetEnabled(true);
    scene.Tick(kStep);  // its first frame
    // Empties the log so that the position count below covers the second swipe alone.
    Log::Clear();
    swipe();
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "OnDrag"));
    int positions = 0;
    // rfind with start 0 can match only at the beginning, so this counts lines that open with a
    // bracket, as a printed position does.
    for (const LogLine& line : Log::Lines()) positions += line.text.rfind("(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(positions, 3) << "swipe start, swipe and swipe end";
    logger->Drag();
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "Drag"));
}

}  // namespace
}  // namespace zp
