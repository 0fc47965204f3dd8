#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "props/PropButtons.h"
#include "props/PropTooltip.h"
#include "support/PropDrag.h"
#include "tutorial/NewGuidelineManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

// A level-4 battle before the prop guide is done.
class PropGuide : public testing::GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        StartWith(4, Flags(true, true, true, false, true));
        BeginBattle();
        guide = NewGuidelineManager::Instance;
        panel = ui->propTooltip.Get();
        Seconds(5.0f);  // zombies on the street
    }

    bool Holds() const {
        return guide->Step() == "prop" && !GameData::canMove && waves->isPause && guide->finger->activeSelf() &&
               guide->guideText->activeSelf() && guide->guidePlane->activeSelf() && !guide->pistol->interactable &&
               !guide->shotgun->interactable && !guide->rifle->interactable;
    }

    NewGuidelineManager* guide = nullptr;
    PropTooltip* panel = nullptr;
};

TEST_F(PropGuide, TheFirstUsablePropHoldsTheBattleUntilItIsDraggedOut) {
    ASSERT_FALSE(waves->zombies.empty());
    Zombie* walker = waves->zombies[0];
    panel->AddBlackHoleUI();
    ASSERT_TRUE(Holds());
    // Held: the zombies stand (once their agents have slowed down), the wave timer waits.
    Seconds(0.5f);
    const Vector3 held = walker->gameObject()->position();
    const int timer = waves->timeRefresh;
    Seconds(3.0f);
    EXPECT_LT(Vector3::Distance(walker->gameObject()->position(), held), 0.01f);
    EXPECT_EQ(waves->timeRefresh, timer);
    // A second prop landing meanwhile changes nothing.
    panel->AddFrozenUI();
    EXPECT_TRUE(Holds());

    testing::DragPropOut(*scene, *panel->blackHoleUI);
    EXPECT_EQ(panel->blackHoleUI->Number(), 0) << "used";
    EXPECT_TRUE(guide->Step().empty());
    EXPECT_TRUE(GameData::canMove);
    EXPECT_FALSE(waves->isPause);
    EXPECT_TRUE(guide->pistol->interactable && guide->shotgun->interactable && guide->rifle->interactable);
    EXPECT_FALSE(guide->finger->activeSelf() || guide->guideText->activeSelf() || guide->guidePlane->activeSelf());
    EXPECT_TRUE(SavedFlags().releaseSkill);
    // The zombies walk again (both props' holds are gone).
    const Vector3 before = walker->gameObject()->position();
    Seconds(1.0f);
    EXPECT_GT(Vector3::Distance(walker->gameObject()->position(), before), 0.2f);
    // Done for good: the next prop is just a prop.
    panel->AddMarshUI();
    EXPECT_TRUE(guide->Step().empty());
}

// Power grids and fences never start it; swamps and barrels do, like black
// holes and freezes.
TEST_F(PropGuide, OnlyBlackHoleFreezeSwampAndBarrelStartIt) {
    panel->AddpowerGridUI();
    panel->AddCylindricalPileUI();
    EXPECT_TRUE(guide->Step().empty());
    EXPECT_TRUE(GameData::canMove);
    for (PropUI* button : {static_cast<PropUI*>(panel->marshUI.Get()), static_cast<PropUI*>(panel->molotovUI.Get())}) {
        if (button == panel->marshUI.Get()) {
            panel->AddMarshUI();
        } else {
            panel->AddMolotovUI();
        }
        EXPECT_EQ(button->Number(), 1);
        EXPECT_TRUE(Holds());
        guide->OnPropGuideOver();
        GameData::playerInfo.guidance.releaseSkill = false;
    }
}

// A prop landing over a dialog (the win dialog of the last kill, the pause)
// waits for the next one instead of holding a battle that is over.
TEST_F(PropGuide, NotOverADialog) {
    ui->pause->Press();
    panel->AddBlackHoleUI();
    EXPECT_TRUE(guide->Step().empty());
    EXPECT_FALSE(waves->isPause);
}

// Every kill drops a prop until the guide is done.
TEST_F(PropGuide, EveryKillDropsAPropUntilTheGuideIsDone) {
    int kills = 0;
    for (Zombie* z : waves->zombies.Snapshot()) {
        if (kills == 3) break;
        z->CurHP(0);
        ++kills;
    }
    ASSERT_EQ(kills, 3);
    Seconds(2.5f);
    int props = 0;
    for (const PropUI* b : panel->Buttons()) props += b->Number();
    EXPECT_EQ(props, 3);
}

}  // namespace
}  // namespace zp
