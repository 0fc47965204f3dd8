/*
 * Checks how weapon data is looked up and how a weapon is lent for one battle. Lookups combine the
 * saved weapon table with the level rows, and the offer pool is built from weapons still locked. A
 * loan moves through shared state in GameData: the video puts the lent weapon into its slot and
 * keeps the old id in lastWeaponID, and starting the battle hands the weapon to the player and
 * puts the old id back. The loan tests therefore follow a fixed order of offer, video, start
 * screen and battle.
 */
#include "shop/WeaponManager.h"

#include <algorithm>
#include <string>

#include "data/ResourceManager.h"
#include "flow/SceneChangeManager.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "shop/DynamicGetImage.h"
#include "shop/ShopFixture.h"
#include "shop/TryOutDialog.h"
#include "flow/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zp {
namespace {

using Catalogue = testing::ShopFixture;

TEST_F(Catalogue, TheLastSavedRowOfAWeaponWinsAndAMissingOneIsBlank) {
    StartWith(5, 0);
    // Copied by value, since the push_back calls below may reallocate the vector and leave the
    // returned pointer dangling.
    WeaponConfig first = *GameData::allWeaponConfig.GetWeaponConfig(1008);
    WeaponConfig second = first;
    first.powerLevel = 2;
    second.powerLevel = 5;
    GameData::allWeaponConfig.weaponConfigs.push_back(first);
    GameData::allWeaponConfig.weaponConfigs.push_back(second);
    // The table now holds the original row, then one at level 2, then one at level 5. The last is
    // the one used, so attack, bullets and price below come from level row 5.
    EXPECT_EQ(WeaponManager::GetWeaponConfig(1008).powerLevel, 5);
    const WeaponConfig leveled = WeaponManager::GetLevelWeaponInfo(1008);
    const WeaponLevelConfig* row = ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(1008, 5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(leveled.attack, row->hurt);
    EXPECT_EQ(leveled.bulletCount, row->bulletTotal);
    EXPECT_EQ(leveled.upLevelCoins, row->consumptionCoins);
    // The plain copy has no price: only a level row has one.
    EXPECT_EQ(WeaponManager::GetWeaponConfig(1008).upLevelCoins, 0);

    // An unknown id yields a config with id 0 and no error, so callers can tell a missing weapon
    // by its zero id.
    const WeaponConfig blank = WeaponManager::GetWeaponConfig(4242);
    EXPECT_EQ(blank.id, 0);
    EXPECT_EQ(static_cast<int>(blank.weaponType), 0);
    EXPECT_EQ(WeaponManager::GetWeaponType(0), WeaponType::Null);
    EXPECT_EQ(WeaponManager::GetWeaponType(1001), WeaponType::MeleeAttackGroup);
}

TEST_F(Catalogue, TheTryOutLevelComesFromTheRelationTable) {
    StartWith(5, 0);
    const TryWeaponRelevance* relation = WeaponManager::GetTryWeaponRelevance(1016);
    ASSERT_NE(relation, nullptr);
    // The lent config is a separate copy raised to the relation's maxLevel, with its values from
    // that level row. Building it must not touch the saved table, which the last check confirms.
    const WeaponConfig lent = WeaponManager::GetMaxWeaponConfig(1016);
    const WeaponLevelConfig* row = ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(1016, relation->maxLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(lent.powerLevel, relation->maxLevel);
    EXPECT_EQ(lent.attack, row->hurt);
    EXPECT_EQ(lent.weaponType, WeaponType::HighHurt);
    // The saved table keeps the weapon at its own level.
    EXPECT_EQ(WeaponManager::GetWeaponConfig(1016).powerLevel, 1);
}

TEST_F(Catalogue, TheOfferPoolHoldsALockedWeaponOncePerLevelRowAndRunsEmpty) {
    // Only 1007 is unlocked, which leaves 1009 locked and so in the pool.
    StartWith(5, 0, {1007});
    WeaponManager& catalogue = *WeaponManager::Instance;
    catalogue.InitNotUnlockWeponList();
    long rows = 0;
    for (const WeaponLevelConfig& row : ResourceManager::GetAllWeaponLevelConfig().weaponLevelConfigs) rows += row.id == 1009;
    // With a single row, once per level row and once per weapon would look the same, so the test
    // insists on more than one.
    ASSERT_GT(rows, 1);
    EXPECT_EQ(std::count(catalogue.notUnlockWeaponID.begin(), catalogue.notUnlockWeaponID.end(), 1009), rows);
    EXPECT_EQ(std::count(catalogue.notUnlockWeaponID.begin(), catalogue.notUnlockWeaponID.end(), 1007), 0);
    // The offer is random, so many draws are made; none may be a weapon the player already has.
    for (int i = 0; i < 50; ++i) {
        const int offer = catalogue.GetRandNotUnlockWeaponID();
        EXPECT_FALSE(GameData::HaveWeapon(offer)) << offer;
    }
    // With everything unlocked the rebuilt pool is empty, and a draw then answers -1 instead of an
    // id.
    for (const WeaponConfig& weapon : ResourceManager::GetAllWeaponConfig().weaponConfigs) GameData::AddUnlockWpeaon(weapon.id);
    catalogue.InitNotUnlockWeponList();
    EXPECT_TRUE(catalogue.notUnlockWeaponID.empty());
    EXPECT_EQ(catalogue.GetRandNotUnlockWeaponID(), -1);
}

TEST_F(Catalogue, ABattleWithOnlyTheStarterRifleLeavesTheOtherSlotsEmptyAndLocked) {
    // StartWith would choose three weapons, so the record is written by hand. The zeros are empty
    // slots, and 1007 is the rifle.
    PlayerInfo info(101, 0, 1, 0, 0, 1007, false, false, true, 0);
    info.guidance.startGame = true;
    save.store().Set(GameData::PlayerString, info);
    Start();
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    Player& player = *Player::Instance;
    // The list keeps four places whatever was chosen. Empty slots hold null, so the index still
    // tells the slot, and the rotary gun sits last even in a first battle.
    ASSERT_EQ(player.weapons.size(), 4u);
    ASSERT_TRUE(player.weapons[0]);
    EXPECT_EQ(player.weapons[0]->id, 1007);
    EXPECT_EQ(player.weapons[0]->attack, WeaponManager::GetLevelWeaponInfo(1007).attack);
    EXPECT_FALSE(player.weapons[1]);
    EXPECT_FALSE(player.weapons[2]);
    EXPECT_EQ(player.weapons[3]->id, WeaponManager::kRotaryGunID);
    const WeaponManager& catalogue = *WeaponManager::Instance;
    EXPECT_TRUE(catalogue.handgun->lockImage->activeSelf());
    EXPECT_TRUE(catalogue.scatter->lockImage->activeSelf());
    EXPECT_FALSE(catalogue.rifle->lockImage->activeSelf());
}

// The whole loan: the offer after a battle, the video, the weapon screen,
// the battle with the lent weapon, and the slot as it was before.
TEST_F(Catalogue, ALentShotgunServesOneBattleAndItsSlotComesBack) {
    StartWith(6, 0);
    auto& ui = *UIManager::Instance;
    // Offered at the end of a battle.
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    auto* offer = ui.tryOutDialog->GetComponent<TryOutDialog>();
    offer->Show(1004, nullptr);
    Frames(1);
    ASSERT_TRUE(Press("TryOutDialog", "tryButton"));
    Answer("AdCompleteCallback");
    Frames(1);
    // tryWeapon names the weapon on loan, and lastWeaponID remembers what the slot held, which is
    // needed to undo the loan.
    EXPECT_EQ(GameData::tryWeapon, 1004);
    EXPECT_EQ(GameData::lastWeaponID, 1001);
    EXPECT_TRUE(ui.startUI->activeInHierarchy());
    // Until the battle the slot holds the lent weapon, with the try mark; the save never does.
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 1004);
    EXPECT_TRUE(WeaponManager::Instance->scatter->tryImage->enabled());
    // Read from the store and not from memory: the loan shows in GameData while the saved record
    // keeps the player's own shotgun.
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo{}).selectScatterID, 1001);

    ASSERT_TRUE(Press("UIButtons", "startGame"));
    Player& player = *Player::Instance;
    ASSERT_TRUE(player.weapons[2]);
    EXPECT_EQ(player.weapons[2]->id, 1004);
    EXPECT_EQ(player.weapons[2]->attack, WeaponManager::GetMaxWeaponConfig(1004).attack);
    // Without this the loan could pass while handing out the weapon at the player's own, weaker
    // level.
    EXPECT_GT(player.weapons[2]->attack, WeaponManager::GetLevelWeaponInfo(1004).attack);
    // The slot is put back as soon as the battle has its weapons. The lent shotgun goes on
    // fighting, since the player's copy no longer depends on the slot; the try mark stays on until
    // the return to the start scene.
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 1001);
    EXPECT_EQ(GameData::tryWeapon, 0);
    EXPECT_TRUE(WeaponManager::Instance->scatter->tryImage->enabled());

    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
    Frames(1);
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 1001);
    EXPECT_FALSE(WeaponManager::Instance->scatter->tryImage->enabled());
    // The second battle proves that the loan is spent: the same slot gives the player's own
    // shotgun again.
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    EXPECT_EQ(Player::Instance->weapons[2]->id, 1001);
}

// The rotary gun lent for a try-out and the boost's rotary gun are one
// model: the battle fights with what the offer promised.
TEST_F(Catalogue, ALentRotaryGunFightsTheBattleAtTheLevelItWasLentAt) {
    StartWith(40, 0);
    const WeaponConfig lent = WeaponManager::GetMaxWeaponConfig(WeaponManager::kRotaryGunID);
    // The two levels must differ in bullets, or the checks below could not tell the lent gun from
    // one at the player's own level.
    ASSERT_NE(lent.bulletCount, WeaponManager::GetLevelWeaponInfo(WeaponManager::kRotaryGunID).bulletCount);
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    auto* offer = UIManager::Instance->tryOutDialog->GetComponent<TryOutDialog>();
    offer->Show(WeaponManager::kRotaryGunID, nullptr);
    Frames(1);
    EXPECT_EQ(offer->energy->text, std::to_string(lent.bulletCount)) << "what the offer promises";
    ASSERT_TRUE(Press("TryOutDialog", "tryButton"));
    Answer("AdCompleteCallback");
    Frames(1);
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    // Two seconds of battle pass first, so the checks see the gun as it fights and not only as it
    // was handed out.
    Frames(120);
    // The lent rotary gun takes the rifle's place at index 0, apart from the one that sits at
    // index 3.
    Weapon& rifle = *Player::Instance->weapons[0];
    EXPECT_EQ(rifle.id, WeaponManager::kRotaryGunID);
    EXPECT_EQ(rifle.powerLevel, lent.powerLevel);
    EXPECT_EQ(rifle.allBulletCount, lent.bulletCount);
    EXPECT_EQ(rifle.attack, lent.attack);
}

TEST_F(Catalogue, ALoanOfAShotgunWithTheSlotEmptyLeavesItEmptyAfterwards) {
    PlayerInfo info(101, 0, 6, 0, 0, 1007, false, false, true, 0);
    info.guidance.startGame = true;
    save.store().Set(GameData::PlayerString, info);
    Start();
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    auto* offer = UIManager::Instance->tryOutDialog->GetComponent<TryOutDialog>();
    offer->Show(1002, nullptr);
    Frames(1);
    // Calls the video's success handler directly, without the button and the ad's answer, because
    // only the slot handling matters here.
    offer->OnVideoSucced();
    Frames(1);
    // Zero is a valid remembered value: it stands for an empty slot, and putting it back must
    // leave the slot empty, not keep 1002 there.
    EXPECT_EQ(GameData::lastWeaponID, 0);
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    EXPECT_EQ(Player::Instance->weapons[2]->id, 1002);
    EXPECT_EQ(GameData::playerInfo.selectScatterID, 0);
}

}  // namespace
}  // namespace zp
