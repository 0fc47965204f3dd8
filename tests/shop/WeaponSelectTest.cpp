#include "shop/WeaponSelect.h"

#include "data/LevelManager.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "presentation/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/DynamicGetImage.h"
#include "shop/ShopFixture.h"
#include "shop/WeaponImage.h"

namespace zp {
namespace {

using Selection = testing::ShopFixture;

// Skips empty references and returns the first entry with this id, or nullptr when there is none.
// The pointer is borrowed from the list, so it must not be used after the scene is gone.
WeaponImage* EntryOf(const std::vector<Ref<WeaponImage>>& list, int id) {
    for (const Ref<WeaponImage>& entry : list) {
        if (entry && entry->id == id) return entry.Get();
    }
    return nullptr;
}

// 1008 unlocks once level 6 is passed: the player's unlockLevel reads 7.
TEST_F(Selection, AWeaponIsLockedUntilItsLevelIsPassedThenUnlocksWithTheNewMark) {
    // The caption names the level still to be passed, one below the unlockLevel that opens the
    // weapon: at 6 it reads "Pass 6", and at 7 the weapon is open.
    struct Case {
        int unlockLevel;
        bool chinese;
        bool unlocked;
        const char* caption;
    };
    for (const Case c : {Case{6, false, false, "Pass 6"}, Case{6, true, false, "过关 6"}, Case{7, false, true, ""}}) {
        SCOPED_TRACE(c.unlockLevel);
        // The scene of the previous case goes before the game state and the store under it are
        // replaced. On the first pass there is none, and reset does nothing.
        scene.reset();
        GameData::ResetForNewRun();
        GameData::SetLanguage(c.chinese ? "zh_CN" : "en");
        save.Reopen();
        // Reopen opens the same file again, so entries stored by an earlier case are still in it.
        // Without these removals a case could inherit weapons or new marks instead of deriving
        // them from its own unlockLevel.
        save.store().Remove(GameData::WeaponList);
        save.store().Remove(GameData::NewUnLockWeaponList);
        // Cleared before the start, not after it, because the unlock event is expected while the
        // screen starts.
        host.calls.clear();
        StartWith(c.unlockLevel, 0);
        WeaponImage* entry = EntryOf(WeaponSelect::Instance->rifleImages, 1008);
        // Stops the test here, since the checks below dereference the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(GameData::HaveWeapon(1008), c.unlocked);
        EXPECT_EQ(entry->lockImage->activeSelf(), !c.unlocked);
        EXPECT_EQ(entry->button->interactable, c.unlocked);
        if (!c.unlocked) {
            EXPECT_EQ(entry->text->text, c.caption);
        }
        EXPECT_EQ(entry->newImage->enabled(), c.unlocked);
        bool event = false;
        // Searches all calls for the exact name and arguments, so other calls made during the
        // start do not matter and neither does their order.
        for (const auto& call : host.calls) {
            event = event || (call.method == "UMOnEvent" && call.args == std::vector<std::string>{"um_plus_game_qxhd", "1008"});
        }
        EXPECT_EQ(event, c.unlocked);
        // The rifle category shows that a new rifle waits.
        EXPECT_EQ(WeaponSelect::Instance->rifleDynamicImage->newImage->enabled(), c.unlocked);
    }
    GameData::SetLanguage("en");
}

TEST_F(Selection, APickIsSavedWithTheNextSaveAndEveryTapOfAShotgunIsCounted) {
    StartWith(20, 0, {1007, 1014, 1001, 1002, 1005});
    ASSERT_TRUE(Press("UIButtons", "meleeAttackGroup"));
    WeaponSelect& screen = *WeaponSelect::Instance;
    ASSERT_TRUE(screen.meleeAttackGroupUI->activeInHierarchy());
    // Cleared once the category is open, so that the count below covers only the taps on the
    // weapon.
    host.calls.clear();
    ASSERT_TRUE(Press("WeaponSelect", "weapon1002"));
    // The record was written before the slot changed: the save still holds the old choice.
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo{}).selectScatterID, 1001);
    // Four more taps on a weapon that is already chosen. With the first one they make the five
    // events expected below, so repeated taps are reported too.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Press("WeaponSelect", "weapon1002"));
    std::size_t taps = 0;
    for (const auto& call : host.calls) {
        taps += call.method == "UMOnEvent" && call.args == std::vector<std::string>{"um_plus_game_huanqiang", "1002"};
    }
    EXPECT_EQ(taps, 5u);
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 1002);
    EXPECT_EQ(screen.selectWeaponID, 1002);
    EXPECT_EQ(screen.shotgunDynamicImage->shownID, 1002);
    EXPECT_TRUE(EntryOf(screen.ShotgunImages, 1002)->selectImage->enabled());
    EXPECT_FALSE(EntryOf(screen.ShotgunImages, 1001)->selectImage->enabled());
    // The next save (here the second tap's) writes it.
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo{}).selectScatterID, 1002);
}

TEST_F(Selection, TheHandgunListOpensOnlyOnceAHandgunIsHandedOutOrUnlocked) {
    // Level 2 and no coins. The record has to be in the store before Start for the scene to begin
    // from it.
    PlayerInfo info(101, 0, 2, 0, 0, 1007, false, false, true, 0);
    info.guidance.startGame = true;
    save.store().Set(GameData::PlayerString, info);
    Start();
    WeaponSelect& screen = *WeaponSelect::Instance;
    // The result is left unchecked, as the point is that the list stays closed after the press.
    Press("UIButtons", "singlePointHigh");
    EXPECT_FALSE(screen.singlePointHighUI->activeInHierarchy());
    EXPECT_TRUE(screen.handgunDynamicImage->lockImage->activeSelf());
    // Level 2 passed: the pistol unlocks with the screen.
    LevelManager::Instance->CurLevel(3);
    GameData::playerInfo.unlockLevel = 3;
    // Switching the start screen off and on makes it open again with the new level, and the frame
    // after it lets the scene react before the checks.
    UIManager::Instance->startUI->SetActive(false);
    UIManager::Instance->startUI->SetActive(true);
    Frames(1);
    EXPECT_TRUE(GameData::HaveWeapon(1014));
    ASSERT_TRUE(Press("UIButtons", "singlePointHigh"));
    EXPECT_TRUE(screen.singlePointHighUI->activeInHierarchy());
    ASSERT_TRUE(Press("WeaponSelect", "weapon1014"));
    EXPECT_EQ(GameData::playerInfo.selectHandgunID, 1014);
    EXPECT_FALSE(screen.handgunDynamicImage->lockImage->activeSelf());
    // A second tap on the open category closes it.
    ASSERT_TRUE(Press("UIButtons", "singlePointHigh"));
    EXPECT_FALSE(screen.weaponSelectUI->activeInHierarchy());
}

// START with a list open begins the battle with the weapon just picked, as
// it does with no list open, and the list is shut: back home the screen
// shows no list, not the one left open behind the battle.
TEST_F(Selection, StartWithAListOpenBeginsTheBattleWithThePickAndShutsTheList) {
    struct Case {
        const char* category;
        int weapon;
        int slot;  // the player's: rifle, handgun, shotgun
    };
    for (const Case c : {Case{"fusillade", 1008, 0}, Case{"singlePointHigh", 1015, 1}, Case{"meleeAttackGroup", 1002, 2}}) {
        SCOPED_TRACE(c.category);
        TearDown();
        StartWith(20, 0, {1007, 1008, 1014, 1015, 1001, 1002});
        WeaponSelect& screen = *WeaponSelect::Instance;
        ASSERT_TRUE(Press("UIButtons", c.category));
        ASSERT_TRUE(Press("WeaponSelect", "weapon" + std::to_string(c.weapon)));
        ASSERT_FALSE(screen.IsNULL);
        int clicks = 0;
        Connection sounds = SoundManager::operationPlayed.Connect([&](const std::string& name) { clicks += name == "PlayUIButton"; });
        ASSERT_TRUE(Press("UIButtons", "startGame"));
        EXPECT_TRUE(UIManager::Instance->gameUI->activeInHierarchy()) << "the battle begins";
        EXPECT_EQ(Player::Instance->weapons[c.slot]->id, c.weapon);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(screen.IsNULL);
        EXPECT_EQ(screen.SelectType(), SelectType::Null);
        SceneChangeManager::Instance->LoadScene(GameType::StartScene);
        Frames(1);
        ASSERT_TRUE(UIManager::Instance->startUI->activeInHierarchy());
        EXPECT_FALSE(screen.weaponSelectUI->activeInHierarchy()) << "home with no list open";
        EXPECT_FALSE(screen.fusilladeImage->enabled() || screen.singlePointHighImage->enabled() ||
                     screen.meleeAttackGroupImage->enabled());
        // One tap opens the category again, as after a start with no list open.
        ASSERT_TRUE(Press("UIButtons", c.category));
        EXPECT_FALSE(screen.IsNULL);
    }
}

TEST_F(Selection, TheUpgradeGuideOnLevelTwoHoldsTheListOpenAndTheStartButton) {
    PlayerInfo info(101, 1000, 2, 0, 0, 1007, false, false, true, 0);
    info.guidance.startGame = true;
    save.store().Set(GameData::PlayerString, info);
    Start();
    WeaponSelect& screen = *WeaponSelect::Instance;
    // The guide's overlay (the guide itself is not in the game yet).
    screen.upgradeGuide = scene->CreateObject("upgradeGuide");
    ASSERT_TRUE(Press("UIButtons", "fusillade"));
    ASSERT_TRUE(Press("UIButtons", "fusillade"));
    EXPECT_TRUE(screen.weaponSelectUI->activeInHierarchy());  // cannot be closed
    screen.StartGame();
    EXPECT_TRUE(UIManager::Instance->startUI->activeInHierarchy());  // waits, the list open
    EXPECT_TRUE(screen.weaponSelectUI->activeInHierarchy());
    screen.IsNULL = true;
    screen.StartGame();
    EXPECT_TRUE(UIManager::Instance->startUI->activeInHierarchy());  // waits
    // The guide done: both go.
    GameData::playerInfo.guidance.upWeapon = true;
    screen.SelectType(SelectType::Null);
    EXPECT_FALSE(screen.weaponSelectUI->activeInHierarchy());
    screen.StartGame();
    EXPECT_FALSE(UIManager::Instance->startUI->activeInHierarchy());
}

}  // namespace
}  // namespace zp
