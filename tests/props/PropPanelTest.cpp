/*
 * Drives the prop panel from a dropped prop to a placed one, against the running game scene. Drops
 * go through the prop manager and raise a button's count when their flight ends; drags go through
 * simulated finger input, which shows a preview from the pool, and lifting the finger places the
 * prop and spends one count. The tests judge the result by which pooled copies are out, where they
 * stand, the button's count and visibility, and the shared aiming flag, which must be off during a
 * drag and on again after it.
 */
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "flow/PauseDialog.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/UIInput.h"
#include "props/CylindricalPile.h"
#include "props/Fence.h"
#include "props/PropButtons.h"
#include "props/PropFixture.h"
#include "props/PropManager.h"

namespace zp {
namespace {

// A usable prop id and the debug line of its drop.
struct Kind {
    int id;
    const char* logLine;
};

// Gives the tests a visible battle panel and a finger. Moves and lifts act on the panel
// immediately, so several tests check the result without stepping a frame; DragTo leaves the
// finger down so that the preview can be examined first.
class PropPanel : public testing::PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        // The battle panel as in a battle, without waves coming.
        UIManager::Instance->gameUI->SetActive(true);
        // One frame with the panel active before any finger input is sent.
        Step(1);
        input = &UIInput::For(*scene);
    }

    // The rectangle's x and y are its corner, so half the size is added: a 100 by 60 button at
    // (200, 40) gives (250, 70). The result is passed to the input as a screen point.
    static Vector2 Centre(const PropUI& button) {
        const Rect r = button.gameObject()->GetComponent<RectTransform>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Where the finger at `screen` points on the ground.
    static Vector3 Ground(Vector2 screen) {
        // The ray is limited to the "Plane" layer so that zombies and props standing in the way
        // cannot shift the expected point. A miss fails the test but does not stop it, and the
        // returned point then means nothing.
        const auto ray = ScreenProjection::Of(*Camera::Main()).ScreenPointToRay(screen);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, LayerMask::GetMask({"Plane"})));
        return hit.point;
    }

    // A finger from the button's middle to `to` in a few moves a frame
    // apart; it stays down.
    void DragTo(const PropUI& button, Vector2 to) {
        // Takes seven frames, 0.14 s of game time: one after the press and one after each of six
        // moves. The last move has the factor 6/6 and so ends on `to`. The caller must lift the
        // finger itself.
        const Vector2 from = Centre(button);
        input->Down(from);
        Step(1);
        for (int i = 1; i <= 6; ++i) {
            input->Move(from + (to - from) * (static_cast<float>(i) / 6.0f));
            Step(1);
        }
    }

    UIInput* input = nullptr;
};

// The flight is bracketed by time: no count after 2.1 s (105 steps), one count after 0.2 s more.
// The second drop is then given the whole 2.3 s at once.
TEST_F(PropPanel, ADroppedPropCountsOnItsButtonOnlyWhenItsFlightArrives) {
    const Kind kinds[] = {{101, "ID 101 黑洞弹"}, {102, "ID 102 冰封弹"}, {104, "ID 104 沼泽"},
                          {105, "ID 105 燃油桶"}, {107, "ID 107 电网"}, {108, "ID 108 铁栅栏"}};
    // Paired with `kinds` by index, so the panel's button order must follow the ids in that table;
    // a reordered panel fails here.
    const auto buttons = panel->Buttons();
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i].id);
        PropUI* button = buttons[i];
        Log::Clear();
        PropManager::Instance->CreateProp(kinds[i].id, {2, 0, 20});
        EXPECT_TRUE(Log::Contains(LogLevel::Debug, kinds[i].logLine));
        // Exactly one copy also shows that the flights of the previous prop have gone back to the
        // pool.
        ASSERT_EQ(InUse("effect_daojusgouji01").size(), 1u) << "the collect effect flies";
        EXPECT_FALSE(button->gameObject()->activeSelf());
        Run(2.1f);
        EXPECT_EQ(button->Number(), 0) << "not before it arrives";
        Run(0.2f);
        EXPECT_EQ(button->Number(), 1);
        EXPECT_TRUE(button->gameObject()->activeSelf()) << "a count from 0 to 1 shows the button";
        EXPECT_TRUE(InUse("effect_daojusgouji01").empty());
        PropManager::Instance->CreateProp(kinds[i].id, {-2, 0, 25});
        Run(2.3f);
        EXPECT_EQ(button->Number(), 2);
    }
}

// 103 is recognised but has no button, so it must log without an error; 106, 0 and 999 must each
// log the error with their own number.
TEST_F(PropPanel, TheChestOnlyLogsAndAnUnknownIdIsAnError) {
    for (int id : {103, 106, 0, 999}) {
        SCOPED_TRACE(id);
        Log::Clear();
        PropManager::Instance->CreateProp(id, {0, 0, 20});
        if (id == 103) {
            EXPECT_TRUE(Log::Contains(LogLevel::Debug, "ID 103 宝箱"));
            EXPECT_FALSE(Log::Contains(LogLevel::Error, "ID"));
        } else {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "ID 错误 : " + std::to_string(id)));
        }
        EXPECT_TRUE(InUse("effect_daojusgouji01").empty());
        // Longer than the 2.3 s in which a real prop arrives, so a count added late by mistake
        // would show.
        Run(2.5f);
        for (PropUI* b : panel->Buttons()) EXPECT_EQ(b->Number(), 0);
    }
}

TEST_F(PropPanel, ResetEmptiesThePanelAndAFlightCutShortCountsNothing) {
    panel->AddBlackHoleUI();
    panel->AddMarshUI();
    panel->AddpowerGridUI();
    EXPECT_TRUE(panel->marshUI->gameObject()->activeSelf());
    panel->PropTooltipReset();
    // Covers the buttons that never had a count as well as the three raised above.
    for (PropUI* b : panel->Buttons()) {
        EXPECT_EQ(b->Number(), 0);
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "a count from 1 to 0 hides the button";
    }
    // A prop on its way when the field is cleared never arrives.
    PropManager::Instance->CreateProp(101, {0, 0, 20});
    // Stops the flight midway; the 2 s after the recycle carry the clock past the moment it would
    // have arrived.
    Run(1.0f);
    pools->RecycleAll();
    Run(2.0f);
    EXPECT_EQ(panel->blackHoleUI->Number(), 0);
}

// Starts with two props so that both outcomes of a placement are seen: 2 to 1 keeps the button, 1
// to 0 hides it.
TEST_F(PropPanel, ACircleIndicatorFollowsTheFingerOverTheGroundAndThePropLandsWhereItLifts) {
    panel->AddBlackHoleUI();
    panel->AddBlackHoleUI();
    BlackHoleUI& button = *panel->blackHoleUI;
    const Vector2 target{900, 420};
    DragTo(button, target);
    EXPECT_FALSE(GameData::canMove) << "no aiming during the drag";
    GameObject* indicator = Only("yuan");
    ASSERT_NE(indicator, nullptr);
    const Vector3 ground = Ground(target);
    EXPECT_LT(Vector3::Distance(indicator->position(), ground + Vector3(0, 1, 0)), 1e-3f);
    // It follows the finger.
    input->Move({1000, 450});
    EXPECT_LT(Vector3::Distance(indicator->position(), Ground({1000, 450}) + Vector3(0, 1, 0)), 1e-3f);
    // Drops the sounds heard up to now, so the list compared below holds just what lifting the
    // finger plays.
    played.clear();
    input->Up();
    EXPECT_TRUE(GameData::canMove);
    EXPECT_TRUE(InUse("yuan").empty());
    GameObject* hole = Only("effect_heidongdan");
    ASSERT_NE(hole, nullptr);
    const Vector3 lifted = Ground({1000, 450});
    // Only x and z come from the ground under the finger; the height is the manager's constant,
    // unlike the indicator's one unit above the ground.
    EXPECT_LT(Vector3::Distance(hole->position(), {lifted.x, PropManager::kBlackHoleHeight, lifted.z}), 1e-3f);
    EXPECT_EQ(played, std::vector<std::string>{"PlayHole"});
    EXPECT_EQ(button.Number(), 1);
    EXPECT_TRUE(button.gameObject()->activeSelf());
    // The last one: the button hides.
    DragTo(button, {960, 430});
    input->Up();
    EXPECT_EQ(button.Number(), 0);
    EXPECT_FALSE(button.gameObject()->activeSelf());
    // The second drag takes just 0.14 s, so the first hole is still out beside the new one.
    EXPECT_EQ(InUse("effect_heidongdan").size(), 2u);
}

TEST_F(PropPanel, ARectangleIndicatorSpansTheRoadOnItsLineAtTheFingersDepth) {
    panel->AddpowerGridUI();
    PowerGrid& button = *panel->powerGridUI;
    DragTo(button, {500, 420});
    GameObject* strip = Only("kuang01");
    ASSERT_NE(strip, nullptr);
    // Anywhere across the street: on the line x = -1.27 at the finger's depth.
    for (Vector2 finger : {Vector2{500, 420}, Vector2{1500, 420}, Vector2{1200, 470}}) {
        SCOPED_TRACE(finger.x);
        input->Move(finger);
        EXPECT_LT(Vector3::Distance(strip->position(), {PropManager::kRoadLineX, 0.5f, Ground(finger).z}), 1e-3f);
    }
    // The last finger position was (1200, 470), so the grid must take its depth from there, and it
    // lies at height 0 rather than the strip's 0.5.
    input->Up();
    GameObject* grid = Only("effect_dianwang");
    ASSERT_NE(grid, nullptr);
    EXPECT_LT(Vector3::Distance(grid->position(), {PropManager::kRoadLineX, 0.0f, Ground({1200, 470}).z}), 1e-3f);
    EXPECT_EQ(button.Number(), 0);
}

// A lift with no ground under the finger must still end the drag: aiming returns although nothing
// is placed or spent.
TEST_F(PropPanel, ADragThatNeverMeetsTheGroundPlacesNothingAndKeepsTheCount) {
    panel->AddMarshUI();
    MarshUI& button = *panel->marshUI;
    // Up into the sky over the street.
    DragTo(button, {700, 1000});
    EXPECT_TRUE(InUse("yuan").empty());
    input->Up();
    EXPECT_TRUE(GameData::canMove);
    EXPECT_TRUE(InUse("effect_zhaoze_Bullte").empty());
    EXPECT_EQ(button.Number(), 1);
}

TEST_F(PropPanel, TheFenceIsRefusedOverAZombieAndPlacedWhereTheRoadIsFree) {
    panel->AddCylindricalPileUI();
    CylindricalPile& button = *panel->cylindricalPileUI;
    // A zombie standing on the road where the finger points.
    const Vector2 blocked{960, 420};
    const Vector3 ground = Ground(blocked);
    // The zombie is at x = 3 while the preview stands on the road line, so the refusal must come
    // from the fence's whole width and not from its centre. With the default speed of 0 it stays
    // there.
    Spawn(1, {3, 0, ground.z});
    DragTo(button, blocked);
    GameObject* preview = Only("Fence");
    ASSERT_NE(preview, nullptr);
    EXPECT_LT(Vector3::Distance(preview->position(), {PropManager::kRoadLineX, 0, ground.z}), 1e-3f);
    auto* fence = preview->GetComponent<Fence>();
    EXPECT_EQ(fence->FenceType(), FenceType::Disable);
    EXPECT_TRUE(fence->fenceDisable->activeSelf());
    EXPECT_FALSE(fence->fenceEnable->activeSelf());
    input->Up();
    EXPECT_TRUE(InUse("Fence").empty()) << "the preview goes back";
    EXPECT_TRUE(InUse("zhanlan 1").empty()) << "nothing placed";
    EXPECT_EQ(button.Number(), 1) << "the count stays";
    // Further up the road, clear of it.
    const Vector2 clear{960, 500};
    // The refused drag left the count at 1, which is what makes this second drag possible.
    DragTo(button, clear);
    EXPECT_EQ(Only("Fence")->GetComponent<Fence>()->FenceType(), FenceType::Enable);
    input->Up();
    GameObject* placed = Only("zhanlan 1");
    ASSERT_NE(placed, nullptr);
    EXPECT_LT(Vector3::Distance(placed->position(), {PropManager::kRoadLineX, 0, Ground(clear).z}), 1e-3f);
    EXPECT_EQ(button.Number(), 0);
    EXPECT_TRUE(GameData::canMove);
}

// The button is hidden while the finger is still down and gets no drag end, so the reset itself
// has to return the indicator and restore aiming.
TEST_F(PropPanel, APanelEmptiedDuringADragTakesTheIndicatorBackAndGivesAimingBack) {
    panel->AddFrozenUI();
    DragTo(*panel->frozenUI, {960, 430});
    ASSERT_EQ(InUse("yuan").size(), 1u);
    EXPECT_FALSE(GameData::canMove);
    panel->PropTooltipReset();
    EXPECT_TRUE(InUse("yuan").empty());
    EXPECT_TRUE(GameData::canMove);
    input->Up();
    EXPECT_TRUE(InUse("effect_bingdongdan02").empty()) << "no drag end reaches a hidden button";
}

// A pause, whichever way it comes, keeps the props the player holds; a drag
// under way when it opens ends with it, placing nothing, and aiming stays
// off until the battle goes on.
TEST_F(PropPanel, PropsAreHeldThroughAPauseAndADragUnderWayEndsWithIt) {
    UIManager& ui = *UIManager::Instance;
    auto* pause = ui.pauseDialog->GetComponent<PauseDialog>();
    // Four separate routes into the same pause; each is opened and continued in turn below, so a
    // route that lost props would be named by the trace.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [&] { ui.pause->Press(); }},
        {"Esc", [&] { ui.TogglePause(); }},
        {"focus loss", [&] { ui.WindowHidden(); }},
        {"home message", [&] { scene->Find("AndroidHelper")->GetComponent<AndroidHelper>()->Receive("HomePressed"); }},
    };
    panel->AddBlackHoleUI();
    panel->AddFrozenUI();
    panel->AddFrozenUI();
    panel->AddCylindricalPileUI();
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        open();
        ASSERT_TRUE(ui.IsPaused());
        ASSERT_TRUE(pause->continueButton->Press());
        EXPECT_EQ(panel->blackHoleUI->Number(), 1);
        EXPECT_EQ(panel->frozenUI->Number(), 2);
        EXPECT_EQ(panel->cylindricalPileUI->Number(), 1);
        EXPECT_TRUE(panel->frozenUI->gameObject()->activeSelf());
    }

    DragTo(*panel->frozenUI, {960, 430});
    ASSERT_EQ(InUse("yuan").size(), 1u);
    ui.TogglePause();
    EXPECT_TRUE(InUse("yuan").empty()) << "the indicator goes with the pause";
    // The finger is still down when the pause opens; moving and lifting it now must neither bring
    // the indicator back nor place anything.
    input->Move({960, 460});
    Step(1);
    input->Up();
    Step(1);
    EXPECT_TRUE(InUse("yuan").empty());
    EXPECT_TRUE(InUse("effect_bingdongdan02").empty()) << "nothing placed under the pause";
    EXPECT_EQ(panel->frozenUI->Number(), 2);
    EXPECT_FALSE(GameData::canMove) << "no aiming under the pause";
    ASSERT_TRUE(pause->continueButton->Press());
    EXPECT_TRUE(GameData::canMove);
    // The next drag places the prop as ever.
    DragTo(*panel->frozenUI, {960, 430});
    input->Up();
    Step(1);
    // From 2 to 1: the drag cut off by the pause cost nothing, this one cost one.
    EXPECT_EQ(panel->frozenUI->Number(), 1);
}

}  // namespace
}  // namespace zp
