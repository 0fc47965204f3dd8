/*
 * Plays weapon upgrades through the running game, pressing the real buttons by name on a save
 * prepared by the fixture. Open comes first in a game, because screen and info are null until it
 * has run; Price works before it, so a test can choose its coins from the price. Results are then
 * compared in three places that have to agree: the tables in GameData, the values read back from
 * the save, and the texts on the panel. Refused, failed, paid and video-granted upgrades all go
 * through these same checks.
 */
#include "shop/WeaponInfo.h"

#include <sqlite3.h>

#include "data/ResourceManager.h"
#include "data/Statistics.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/UpgradeBurst.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "shop/ShopFixture.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponSelect.h"

namespace zp {
namespace {

// The upgrade panel on the weapon screen, the rifle list open.
class Upgrade : public testing::ShopFixture {
protected:
    // Returns void because gtest's ASSERT macros leave a function with a bare return. The panel
    // starts on 1007, the rifle chosen in the fixture's save.
    void Open(int coins) {
        StartWith(5, coins);
        ASSERT_TRUE(Press("UIButtons", "fusillade"));
        screen = WeaponSelect::Instance;
        info = screen->weaponInfo.Get();
        ASSERT_EQ(info->shownID, 1007);
    }
    static int Price(int id, int level) { return WeaponSelect::GetUpLevelLevel(id, level); }
    // As the next start-up reads it: the resource table when nothing is saved.
    int SavedLevel(int id) {
        // Reads the store and not GameData, so a level changed only in memory is noticed. A weapon
        // without a row gives -1, which no real level equals.
        const AllWeaponConfig table =
            save.store().Get(GameData::AllWeaponConfigString, ResourceManager::GetAllWeaponConfig());
        const WeaponConfig* row = table.GetWeaponConfig(id);
        return row ? row->powerLevel : -1;
    }
    int SavedCoins() { return save.store().Get(GameData::PlayerString, PlayerInfo{}).playerCoins; }
    bool Offered() const { return info->watchVideoDialog->activeSelf(); }

    WeaponSelect* screen = nullptr;
    WeaponInfo* info = nullptr;
};

TEST_F(Upgrade, CoinsEqualToThePriceBuyNothingAndOneMoreBuysALevel) {
    // The price must be strictly less than the coins held. With coins equal to the price nothing
    // is bought; with price + 1 the level is bought and exactly 1 coin remains.
    const int price = Price(1007, 1);
    ASSERT_GT(price, 0);
    Open(price);
    EXPECT_FALSE(screen->rifleTagImage->enabled());  // the tag follows the same rule
    // Press reports only that the button took the click, so it is true for a refused upgrade too.
    // The refusal shows in the unchanged level and coins and in the video offer that opens.
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 1);
    EXPECT_EQ(GameData::playerInfo.playerCoins, price);
    EXPECT_TRUE(Offered());
    ASSERT_TRUE(Press("WeaponSelect", "closeWatchVideo"));
    EXPECT_FALSE(Offered());

    // The coins are set behind the screen's back, so one frame has to pass before the tag is
    // checked again.
    GameData::playerInfo.playerCoins = price + 1;
    Frames(1);
    EXPECT_TRUE(screen->rifleTagImage->enabled());
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    EXPECT_EQ(GameData::playerInfo.playerCoins, 1);
    EXPECT_FALSE(Offered());
    // Saved at once, the coins and the level together.
    EXPECT_EQ(SavedLevel(1007), 2);
    EXPECT_EQ(SavedCoins(), 1);
    EXPECT_EQ(info->weaponLevel->text, "LV2");
    // At level 2 the panel shows the price of the next step, from 2 to 3, not the one just paid.
    EXPECT_EQ(info->consumptionCoins->text, std::to_string(Price(1007, 2)));
    // The next battle fires the stronger rifle.
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    const WeaponLevelConfig* level2 = ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(1007, 2);
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(Player::Instance->weapons[0]->attack, level2->hurt);
    EXPECT_GT(level2->hurt, ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(1007, 1)->hurt);
}

TEST_F(Upgrade, AFailedSaveTakesNeitherCoinsNorALevel) {
    Open(10000);
    // A second connection puts triggers into the game's own database file. Triggers belong to the
    // database schema, so they stay in force after this connection is closed and make the game's
    // own write fail.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.path().c_str(), &db), SQLITE_OK);
    // The weapon table's first write is an insert, later ones updates: both fail.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuseInsert BEFORE INSERT ON store WHEN new.key = 'AllWeaponConfig' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                           "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON store WHEN new.key = 'AllWeaponConfig' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The triggers refuse only the weapon table's key, and the player record could still be
    // written. Unchanged saved coins therefore prove that a failed level write holds back the
    // payment as well.
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    EXPECT_EQ(GameData::playerInfo.playerCoins, 10000);
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 1);
    EXPECT_EQ(SavedCoins(), 10000);
    EXPECT_EQ(SavedLevel(1007), 1);
    EXPECT_EQ(info->weaponLevel->text, "LV1");
}

TEST_F(Upgrade, CoinsSpentOnAnUpgradeAreCountedAndSavedAtOnceAndAFailedOneCountsNothing) {
    const int price = Price(1007, 1);
    // After the first upgrade 9 * price is left for the second press, which is the one made to
    // fail.
    Open(10 * price);
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    EXPECT_EQ(Statistics::record.coinsSpent, price);
    EXPECT_EQ(save.store().Get(Statistics::StatisticsString, PlayerStatistics{}).coinsSpent, price);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.path().c_str(), &db), SQLITE_OK);
    // Blocking updates is enough here: the first upgrade has already inserted the weapon table's
    // row, so the next save of it is an update.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON store WHEN new.key = 'AllWeaponConfig' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 2);
    EXPECT_EQ(Statistics::record.coinsSpent, price) << "the coins stayed with the player";
}

// The video grants up to five levels, never past the last level row.
TEST_F(Upgrade, TheVideoGrantsUpToFiveLevelsAndStopsAtTheTop) {
    // The top level is taken from the level rows themselves, so the test follows the table when
    // levels are added.
    int top = 0;
    for (const WeaponLevelConfig& row : ResourceManager::GetAllWeaponLevelConfig().weaponLevelConfigs) {
        if (row.id == 1007) top = std::max(top, row.levelID);
    }
    // With at least 8 levels, 1 + 5 = 6 stays below the top, so the first case shows the full
    // grant and the second, from top - 2, shows the cut: top + 3 becomes top.
    ASSERT_GE(top, 8);
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{1, 6}, Case{top - 2, top}, Case{top, top}}) {
        SCOPED_TRACE(c.from);
        // Only the first case starts the game. Later ones reuse it and set the level by hand, then
        // show the weapon again so that the panel works from the new level.
        if (!scene) Open(0);
        GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel = c.from;
        info->ShowWeaponInfo(1007);
        info->OnWatchSucceed(1007);
        EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, c.to);
        EXPECT_EQ(SavedLevel(1007), c.to);
        EXPECT_EQ(GameData::playerInfo.playerCoins, 0);  // free
    }
    // At the top: "Max", the current values, the upgrade button black and dead.
    EXPECT_EQ(info->weaponLevel->text, "Max");
    EXPECT_EQ(info->weaponName->text, "Carbine");
    EXPECT_FALSE(info->upLevelButton->interactable);
    EXPECT_EQ(info->upLevelButton->targetGraphic->color.r, 0.0f);
    // There is no next level to compare with, so the next attack value is hidden while the current
    // one stays.
    EXPECT_FALSE(info->nextAttack->enabled());
    EXPECT_EQ(info->curAttack->text,
              std::to_string(ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(1007, top)->hurt));
}

TEST_F(Upgrade, TheVideoOfferPaysOnlyWhenTheVideoIsWatched) {
    Open(0);
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    ASSERT_TRUE(Offered());
    ASSERT_TRUE(Press("WeaponSelect", "watchVideo"));
    // Closing the video early grants nothing and leaves the offer open, so the player can press
    // the watch button again at once.
    Answer("AdCloseCallback");
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 1);
    EXPECT_TRUE(Offered());
    ASSERT_TRUE(Press("WeaponSelect", "watchVideo"));
    Answer("AdCompleteCallback");
    // Five levels on top of level 1 make 6, and this time the offer closes.
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 6);
    EXPECT_FALSE(Offered());
    EXPECT_GE(host.CountOf("UMOnEvent"), 1u);
}

TEST_F(Upgrade, ALockedWeaponShowsItsTryOutStrengthWithTheMaxLook) {
    Open(10000);
    // 1012 is not among the weapons the fixture unlocks. The panel then shows the strength it
    // would be lent at, and the upgrade button stays dead although 10000 coins are there.
    info->ShowWeaponInfo(1012);
    const WeaponConfig lent = WeaponManager::GetMaxWeaponConfig(1012);
    EXPECT_EQ(info->weaponLevel->text, "Max");
    EXPECT_EQ(info->curAttack->text, std::to_string(lent.attack));
    EXPECT_EQ(info->curEnergy->text, std::to_string(lent.bulletCount));
    EXPECT_FALSE(info->upLevelButton->interactable);
}

TEST_F(Upgrade, ABoughtLevelSendsSparksOutOfTheWeaponAndARefusedOneDoesNot) {
    const int price = Price(1007, 1);
    Open(price);
    UpgradeBurst* burst = screen->upgradeBurst.Get();
    ASSERT_NE(burst, nullptr);
    ASSERT_FALSE(burst->sparks.empty());
    // Counts sparks by activeInHierarchy, so a spark under an inactive parent counts as hidden
    // even if its own flag is on.
    auto shown = [&] {
        int n = 0;
        for (const Ref<Image>& spark : burst->sparks) n += spark->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));  // one coin short
    Frames(5);
    EXPECT_EQ(shown(), 0);
    // The refused press opened the video offer, which is closed before the next attempt.
    ASSERT_TRUE(Press("WeaponSelect", "closeWatchVideo"));

    GameData::playerInfo.playerCoins = price + 1;
    ASSERT_TRUE(Press("WeaponSelect", "weaponUpLevel"));
    // At 60 frames a second this is about 0.2 s, in the middle of the burst, when every spark is
    // showing. The 60 frames further on add a second, by which time all are hidden again.
    Frames(12);
    EXPECT_EQ(shown(), static_cast<int>(burst->sparks.size()));
    const Vector3 out = burst->sparks[0]->gameObject()->localPosition();
    EXPECT_GT(out.Magnitude(), 20.0f) << "the sparks fly out";
    Frames(60);
    EXPECT_EQ(shown(), 0) << "and are gone after the burst";
}

}  // namespace
}  // namespace zp
