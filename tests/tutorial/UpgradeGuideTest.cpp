#include <gtest/gtest.h>

#include <functional>

#include "GuideFixture.h"
#include "data/ResourceManager.h"
#include "flow/SceneChangeManager.h"
#include "host/AndroidHelper.h"
#include "player/Player.h"
#include "player/UIButtons.h"
#include "player/Weapon.h"
#include "shop/TryOutDialog.h"
#include "shop/WeaponInfo.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "shop/WeaponSelect.h"
#include "tutorial/NewGuidelinesCircleAnimation.h"
#include "tutorial/WeaponNewGuidelines.h"

namespace zp {
namespace {

class UpgradeGuide : public testing::GuideFixture {
protected:
    void Open(int coins, bool firstBattleDone = true, int level = 3) {
        // Every weapon at its first level, whatever an earlier case saved.
        save.store().Set(GameData::AllWeaponConfigString, ResourceManager::GetAllWeaponConfig());
        StartWith(level, Flags(firstBattleDone, true, true, true), coins);
        Frames(2);
        guide = WeaponNewGuidelines::Instance;
        buttons = scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons")->GetComponent<UIButtons>();
    }
    bool Runs() const { return guide->mask->IsActiveAndEnabled(); }
    void Answer(const char* message) { scene->Find("AndroidHelper")->GetComponent<AndroidHelper>()->Receive(message); }
    void LeaveBattle() {
        SceneChangeManager::Instance->LoadScene(GameType::StartScene);
        Frames(2);
    }

    WeaponNewGuidelines* guide = nullptr;
    UIButtons* buttons = nullptr;
};

TEST_F(UpgradeGuide, StartsAboveFourHundredCoins) {
    // The limit is exclusive: 400 coins do not start the guide, 401 do.
    const std::pair<int, bool> cases[] = {{0, false}, {400, false}, {401, true}, {5000, true}};
    for (const auto& [coins, runs] : cases) {
        SCOPED_TRACE(coins);
        // Drops the scene of the previous case before the next is built. The save stays the same,
        // and Open overwrites its player record.
        TearDown();
        Open(coins);
        EXPECT_EQ(Runs(), runs);
        EXPECT_EQ(buttons->startGame->interactable, !runs);
    }
}

TEST_F(UpgradeGuide, RifleListThenTheUpgradeEndsItForGood) {
    Open(900);
    ASSERT_TRUE(Runs());
    EXPECT_STREQ(guide->Step(), "rifleButton");
    for (const Ref<Button>* locked : {&buttons->startGame, &buttons->singlePointHigh, &buttons->meleeAttackGroup,
                                      &guide->offlineButton}) {
        EXPECT_FALSE((*locked)->interactable);
    }
    const Vector2 rifle = guide->riflePosition->ScreenPosition();
    // The hole sits 10 units off the button's position. With a diameter of 83 it reaches 41.5 from
    // its centre, so that position is still inside.
    EXPECT_EQ(guide->Center().xy(), (rifle + Vector2{0, 10}));
    EXPECT_EQ(guide->CircleDiameter(), 83.0f);
    // The start button lies under the mask: a tap on it is the mask's.
    Tap(buttons->startGame.Get());
    EXPECT_TRUE(ui->startUI->activeInHierarchy());

    Tap(buttons->fusillade.Get());  // through the hole
    EXPECT_EQ(WeaponSelect::Instance->SelectType(), SelectType::Fusillade);
    EXPECT_STREQ(guide->Step(), "upgradeButton");
    const Vector2 up = guide->upweapon->ScreenPosition();
    EXPECT_EQ(guide->Center().xy(), (up + Vector2{-30, 30}));
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "ShowUpButtonMask"));

    // Read just before the tap, so that the drop in coins can only come from the upgrade.
    const int coins = GameData::playerInfo.playerCoins;
    Tap(WeaponSelect::Instance->weaponUpLevel.Get());
    EXPECT_LT(GameData::playerInfo.playerCoins, coins) << "the upgrade itself still happens";
    EXPECT_FALSE(Runs());
    EXPECT_TRUE(SavedFlags().upWeapon);
    EXPECT_TRUE(buttons->startGame->interactable && buttons->singlePointHigh->interactable &&
                buttons->meleeAttackGroup->interactable && guide->offlineButton->interactable);
    // The rifle button no longer moves the circle.
    const Vector4 centre = guide->Center();
    // Pressed twice because a press on the open category closes it, so both the closing and the
    // opening are covered.
    buttons->fusillade->Press();
    buttons->fusillade->Press();
    EXPECT_EQ(guide->Center(), centre);
    EXPECT_FALSE(Runs());
}

// The guide waits for a press on the upgrade button, which does nothing
// for a rifle at its top level or a lent one: it must not lock the screen
// then, and it comes once the rifle in the slot can be upgraded.
TEST_F(UpgradeGuide, WaitsWhileTheRifleCannotBeUpgraded) {
    struct Case {
        const char* name;
        std::function<void()> reach;  // from a start screen with 100 coins
    };
    const Case cases[] = {
        {"the rifle at its top level by two videos, then 401 coins",
         [this] {
             Tap(buttons->fusillade.Get());
             for (int video = 0; video < 2; ++video) {
                 Tap(WeaponSelect::Instance->weaponUpLevel.Get());  // too few coins: the video offer
                 ASSERT_TRUE(WeaponSelect::Instance->watchVideo->Press());
                 Answer("AdCompleteCallback");
             }
             ASSERT_FALSE(WeaponInfo::Upgradable(1007));
             BeginBattle();
             GameData::playerInfo.playerCoins = 401;
             LeaveBattle();
         }},
        {"a rifle lent after a battle that left 401 coins",
         [this] {
             BeginBattle();
             GameData::playerInfo.playerCoins = 401;
             auto* offer = ui->tryOutDialog->GetComponent<TryOutDialog>();
             offer->Show(1008, nullptr);
             Frames(1);
             ASSERT_TRUE(offer->tryButton->Press());
             Answer("AdCompleteCallback");
             Frames(2);
             ASSERT_EQ(GameData::tryWeapon, 1008);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Open(100);
        ASSERT_FALSE(Runs());
        c.reach();
        ASSERT_TRUE(ui->startUI->activeInHierarchy());
        EXPECT_FALSE(Runs());
        EXPECT_TRUE(buttons->startGame->interactable);
        EXPECT_TRUE(buttons->singlePointHigh->interactable && buttons->meleeAttackGroup->interactable &&
                    guide->offlineButton->interactable);
        BeginBattle();
        EXPECT_TRUE(ui->gameUI->activeInHierarchy()) << "a battle starts";
    }
    // After the lent rifle's battle the owned rifle is back in the slot, and the guide comes.
    EXPECT_EQ(Player::Instance->weapons[0]->id, 1008);
    LeaveBattle();
    EXPECT_TRUE(Runs());
    EXPECT_FALSE(buttons->startGame->interactable);
    Tap(buttons->fusillade.Get());
    EXPECT_TRUE(WeaponSelect::Instance->weaponUpLevel->interactable);
}

// The guide holds the start button with the rifle list open for it; once
// the upgrade ends the guide, START begins the battle and shuts the list.
TEST_F(UpgradeGuide, StartWaitsOverTheOpenListUntilTheUpgradeThenBeginsTheBattle) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        TearDown();
        Open(900, true, level);
        ASSERT_TRUE(Runs());
        Tap(buttons->fusillade.Get());
        ASSERT_STREQ(guide->Step(), "upgradeButton");
        WeaponSelect& screen = *WeaponSelect::Instance;
        ASSERT_FALSE(screen.IsNULL);
        EXPECT_FALSE(buttons->startGame->Press()) << "not taken while the guide runs";
        Tap(buttons->startGame.Get());  // under the mask
        EXPECT_TRUE(ui->startUI->activeInHierarchy());
        EXPECT_TRUE(screen.weaponSelectUI->activeInHierarchy());

        Tap(screen.weaponUpLevel.Get());
        ASSERT_FALSE(Runs());
        EXPECT_TRUE(buttons->startGame->Press());
        Frames(1);
        EXPECT_TRUE(ui->gameUI->activeInHierarchy()) << "the battle begins";
        EXPECT_TRUE(screen.IsNULL) << "the list shut";
        EXPECT_EQ(Player::Instance->weapons[0]->id, 1007);
    }
}

// Before the first battle's guide only the start button's circle shows, and
// it breathes: one unit a physics step, first inwards, for `frequency` s.
TEST_F(UpgradeGuide, BeforeTheFirstBattleOnlyTheStartButtonCircles) {
    // 900 coins would be enough for the upgrade guide, so its absence shows that the unfinished
    // first battle takes precedence.
    Open(900, false, 1);
    EXPECT_FALSE(Runs());
    auto* circle = scene->FindObjectOfType<NewGuidelinesCircleAnimation>();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->Shows());
    const Vector2 start = buttons->startGame->gameObject()->GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_EQ(circle->Center().xy(), start);
    // The steps run so far, then more: down for frequency / step steps, then up.
    const float before = circle->CircleDiameter();
    // Physics steps and frames need not match in number, so the shrinkage is measured against the
    // steps that really ran.
    const std::int64_t stepsBefore = scene->time().fixedStepCount;
    Seconds(0.3f);
    const float shrunk = circle->CircleDiameter();
    // One unit a step: 15 steps make the circle 15 units smaller. This holds only while the whole
    // 0.3 s lies in the shrinking half.
    EXPECT_FLOAT_EQ(before - shrunk, static_cast<float>(scene->time().fixedStepCount - stepsBefore));
    Seconds(0.6f);
    EXPECT_GT(circle->CircleDiameter(), shrunk) << "growing again";
    EXPECT_LE(circle->CircleDiameter(), NewGuidelinesCircleAnimation::kDiameter);
    // The lowest point is one unit for each step that fits into frequency, with one more step
    // allowed for rounding. A frequency of 0.5 s at steps of 0.02 s would give 25 steps, and a
    // bound of kDiameter - 26.
    EXPECT_GE(circle->CircleDiameter(), NewGuidelinesCircleAnimation::kDiameter - circle->frequency / Time::fixedDeltaTime - 1);

    // The first battle's guide done: gone from the start screen.
    BeginBattle();
    // The guide is ended before the start screen returns, so the screen comes back with the first
    // battle's guide already done.
    ui->OverStartGameGuide();
    ui->ChangeToStartSceneUI();
    Frames(2);
    EXPECT_FALSE(circle->Shows());
    EXPECT_FALSE(circle->halo->activeSelf());
}

}  // namespace
}  // namespace zp
