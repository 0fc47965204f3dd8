#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "props/PropButtons.h"
#include "props/PropTooltip.h"
#include "support/GameFixture.h"
#include "support/PropDrag.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

// A battle on level 4 before the prop guide is done: every kill drops a prop.
class PropBattle : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerInfo info(101, 0, 4, 0, 0, 1007, false, false, true, 0);
        info.guidance.startGame = true;
        info.guidance.pistol = info.guidance.shotgun = true;
        save.store().Set(GameData::PlayerString, info);
        Start();
        ui = UIManager::Instance;
        waves = MonsterManager::Instance;
        panel = ui->propTooltip.Get();
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int Props() const {
        int n = 0;
        for (const PropUI* b : panel->Buttons()) n += b->Number();
        return n;
    }

    // The first living zombie dies.
    bool KillOne() {
        for (Zombie* z : waves->zombies) {
            if (!z->IsDead()) {
                z->CurHP(0);
                return true;
            }
        }
        return false;
    }

    UIManager* ui = nullptr;
    MonsterManager* waves = nullptr;
    PropTooltip* panel = nullptr;
};

TEST_F(PropBattle, KilledZombiesPropsReachThePanelTheyAreUsedAndTheWinLeavesThePanelEmpty) {
    Seconds(4.0f);
    ASSERT_TRUE(KillOne());
    EXPECT_EQ(Props(), 0) << "on its way";
    Seconds(2.3f);
    ASSERT_EQ(Props(), 1);
    // Until a prop is used every kill brings one (the prop guide holds the
    // zombies meanwhile; these are shot all the same).
    ASSERT_TRUE(KillOne());
    Seconds(2.3f);
    ASSERT_EQ(Props(), 2);
    // Dragged onto the road with a finger, as a player does.
    PropUI* button = nullptr;
    for (PropUI* b : panel->Buttons()) {
        if (!button && b->Number() > 0) button = b;
    }
    ASSERT_NE(button, nullptr);
    const int before = button->Number();
    testing::DragPropOut(*scene, *button);
    EXPECT_EQ(button->Number(), before - 1) << "used";
    EXPECT_EQ(Props(), 1);
    // Kills to the end of the level.
    for (int i = 0; i < 4000 && !ui->winDialog->activeInHierarchy(); ++i) {
        KillOne();
        Frames(6);
    }
    ASSERT_TRUE(ui->winDialog->activeInHierarchy());
    EXPECT_EQ(Props(), 0) << "the win leaves nothing on the panel";
}

}  // namespace
}  // namespace zp
