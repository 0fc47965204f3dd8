#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "tutorial/GuideMask.h"
#include "tutorial/NewGuideline.h"
#include "tutorial/NewGuidelineManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

class GuidedBattle : public testing::GuideFixture {
protected:
    void Enter(Guidance flags) {
        StartWith(2, flags);
        BeginBattle();
        guide = NewGuidelineManager::Instance;
        player = Player::Instance;
    }

    int SlotId(std::size_t slot) const {
        return slot < player->weapons.size() && player->weapons[slot] ? player->weapons[slot]->id : 0;
    }
    bool MaskShown() const { return guide->mask->activeInHierarchy(); }
    bool BoxShown() const { return guide->newGuideline->dialog->activeInHierarchy(); }
    Vector2 Hole() const { return guide->Center().xy(); }
    static Vector2 At(const Ref<RectTransform>& rect) { return rect->ScreenPosition(); }
    static bool Within(const GameObject* hit, const GameObject* root) {
        for (const GameObject* o = hit; o; o = o->parent()) {
            if (o == root) return true;
        }
        return false;
    }
    void KillGuideZombies() {
        for (Zombie* z : waves->tempZombies.Snapshot()) z->CurHP(0);
        Frames(2);
    }

    NewGuidelineManager* guide = nullptr;
    Player* player = nullptr;
};

// The whole lesson as a player meets it: the big zombie, the speech box, the
// hole over the handgun button, the four small zombies, the shotgun, and the
// waves only after the last of them.
TEST_F(GuidedBattle, HandgunThenShotgunLessonThenTheWaves) {
    Enter(Flags(true, false, false, true));
    Seconds(3.0f);

    // The handgun lesson: one big standing zombie, no waves.
    ASSERT_EQ(waves->tempZombies.size(), 1u);
    Zombie* big = waves->tempZombies[0];
    EXPECT_EQ(big->TotalHP(), 1000);
    EXPECT_EQ(big->hurt, 1);
    EXPECT_FLOAT_EQ(big->gameObject()->localScale().x, 2.0f);
    const Vector3 stood = big->gameObject()->position();
    EXPECT_TRUE(waves->zombies.empty());
    EXPECT_EQ(waves->currentNumber, 0);
    EXPECT_EQ(SlotId(1), NewGuidelineManager::kPistolID) << "the handgun handed out";
    EXPECT_EQ(GameData::playerInfo.selectHandgunID, 1014);
    EXPECT_TRUE(GameData::HaveWeapon(1014));
    EXPECT_TRUE(SavedFlags().pistol) << "saved as the step starts";
    EXPECT_EQ(EventsWith("UnlockPistol"), 1u);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(guide->newGuideline->text->text, "The pistol is best against big zombies.");
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Hole(), At(guide->highlightPosition));
    EXPECT_EQ(guide->CircleDiameter(), 137.0f);
    EXPECT_FALSE(GameData::canMove);
    EXPECT_FALSE(player->canFire);

    // The speech box goes on: the hole moves onto the handgun button.
    Tap(guide->background->gameObject()->GetComponent<Button>());
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Hole(), At(guide->pistolPosition));
    EXPECT_EQ(guide->CircleDiameter(), 83.0f);
    EXPECT_FALSE(GameData::canMove) << "aiming waits for the button";
    // The rifle button lies under the mask, outside the hole: the mask takes the tap.
    Tap(guide->rifle.Get());
    EXPECT_TRUE(MaskShown());
    // Through the hole onto the handgun button.
    Tap(guide->pistol.Get());
    EXPECT_EQ(player->Select(), 1);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(GameData::canMove);
    EXPECT_TRUE(player->canFire);
    Seconds(2.0f);
    EXPECT_EQ(big->gameObject()->position(), stood) << "it stands still";
    EXPECT_TRUE(waves->zombies.empty()) << "the waves wait for it";

    // Its death brings the shotgun lesson, a frame later.
    big->CurHP(0);
    Frames(3);
    ASSERT_EQ(waves->tempZombies.size(), 4u);
    for (Zombie* z : waves->tempZombies) {
        EXPECT_EQ(z->TotalHP(), 20);
        EXPECT_FLOAT_EQ(z->gameObject()->localScale().x, 0.8f);
    }
    EXPECT_TRUE(SavedFlags().shotgun);
    EXPECT_EQ(EventsWith("UnlockShotgun"), 1u);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(guide->newGuideline->text->text, "The shotgun is best against groups of zombies.");
    EXPECT_EQ(Hole(), At(guide->shotgunHighlightPosition));
    EXPECT_FALSE(player->canFire);
    Tap(guide->background->gameObject()->GetComponent<Button>());
    EXPECT_EQ(SlotId(2), NewGuidelineManager::kShotgunID);
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 1001);
    EXPECT_EQ(Hole(), At(guide->shotgunPosition));
    Tap(guide->shotgun.Get());
    EXPECT_EQ(player->Select(), 2);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(GameData::canMove);

    // Three of four down: still no wave. The last one starts them.
    std::vector<Zombie*> group = waves->tempZombies.Snapshot();
    for (std::size_t i = 0; i < 3; ++i) group[i]->CurHP(0);
    Seconds(2.0f);
    EXPECT_EQ(waves->currentNumber, 0);
    group[3]->CurHP(0);
    Seconds(3.0f);
    EXPECT_EQ(waves->currentNumber, 1);
    EXPECT_FALSE(waves->zombies.empty());
    EXPECT_TRUE(guide->Step().empty());
}

TEST_F(GuidedBattle, BothLessonsDoneLevelTwoFightsAtOnce) {
    Enter(Flags(true, true, true, true));
    Seconds(3.0f);
    EXPECT_TRUE(waves->tempZombies.empty());
    EXPECT_FALSE(waves->zombies.empty());
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(EventsWith("UnlockPistol") + EventsWith("UnlockShotgun"), 0u);
}

// The game was stopped after the handgun lesson began: its flag was saved,
// so the next start goes straight to the shotgun lesson.
TEST_F(GuidedBattle, AfterARestartInTheHandgunLessonTheShotgunLessonComes) {
    Enter(Flags(true, true, false, true));
    Frames(3);
    ASSERT_EQ(waves->tempZombies.size(), 4u);
    EXPECT_EQ(guide->Step(), "shotgunDialog");
    EXPECT_EQ(EventsWith("UnlockPistol"), 0u);
    // The shotgun is the player's as soon as the step is saved, so a run
    // stopped before the box is pressed does not lose it.
    EXPECT_EQ(SlotId(2), NewGuidelineManager::kShotgunID);
    EXPECT_TRUE(GameData::HaveWeapon(1001));
}

// Left through the pause dialog during the handgun lesson: the next level-2
// battle of the same run neither repeats it nor waits for its zombie, and
// the player can fire again.
TEST_F(GuidedBattle, LeftDuringTheHandgunLessonTheNextBattleGoesOn) {
    Enter(Flags(true, false, false, true));
    Frames(3);
    ASSERT_EQ(waves->tempZombies.size(), 1u);
    ui->pause->Press();
    ui->pauseDialog->Find("Panel/leaveButton")->GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_TRUE(ui->startUI->activeInHierarchy());
    EXPECT_TRUE(waves->tempZombies.empty());

    BeginBattle();
    Frames(3);
    EXPECT_EQ(guide->Step(), "shotgunDialog") << "the handgun lesson is not repeated";
    EXPECT_EQ(waves->tempZombies.size(), 4u);
    Tap(guide->background->gameObject()->GetComponent<Button>());
    Tap(guide->shotgun.Get());
    EXPECT_TRUE(player->canFire);
    KillGuideZombies();
    Seconds(3.0f);
    EXPECT_EQ(waves->currentNumber, 1);
}

// The mask takes presses outside its hole and lets those inside through.
TEST_F(GuidedBattle, TheMaskHoleLetsPressesThroughOnlyInside) {
    Enter(Flags(true, false, false, true));
    Frames(3);
    guide->HideDialog();
    guide->ShowPisotolButtonGuideMask();
    UIInput& input = UIInput::For(*scene);
    const Vector2 hole = Hole();
    EXPECT_TRUE(Within(input.Raycast(hole), guide->pistol->gameObject())) << "the button, through the hole";
    EXPECT_EQ(input.Raycast(hole + Vector2{guide->CircleDiameter() / 2 + 2, 0}), guide->mask.Get());
    EXPECT_EQ(input.Raycast({1800, 900}), guide->mask.Get());
}

}  // namespace
}  // namespace zp
