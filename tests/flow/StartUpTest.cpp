#include "flow/GameAwake.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/LevelManager.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

// Runs SQL on the save through a connection of the test's own.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

using StartUp = testing::GameFixture;

TEST_F(StartUp, FirstRunOnAnEmptySaveUsesTheDefaults) {
    Start();
    const PlayerInfo& p = GameData::playerInfo;
    EXPECT_EQ(p.playerLevel, 101);
    EXPECT_EQ(p.playerCoins, 0);
    EXPECT_EQ(p.unlockLevel, 1);
    EXPECT_EQ(p.selectScatterID, 0);
    EXPECT_EQ(p.selectHandgunID, 0);
    EXPECT_EQ(p.selectRifeID, 1007);
    EXPECT_TRUE(p.canUpWeaponLevel);
    EXPECT_FALSE(p.guidance.startGame || p.guidance.releaseSkill || p.fristEnergy || p.fristShield);

    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1007}));
    EXPECT_EQ(save.store().Get(GameData::WeaponList, std::vector<int>{}), (std::vector<int>{1007}));
    EXPECT_TRUE(GameData::newUnLockList.empty());
    EXPECT_FALSE(save.store().Has(GameData::NewUnLockWeaponList));

    EXPECT_EQ(LevelManager::Instance->CurLevel(), 1);
    EXPECT_EQ(SceneChangeManager::Instance->ActiveEnvironment(), 0);
    // The weapon table comes from the resources when nothing is saved.
    EXPECT_EQ(GameData::allWeaponConfig.weaponConfigs.size(),
              ResourceManager::GetAllWeaponConfig().weaponConfigs.size());
    EXPECT_NE(GameData::allWeaponConfig.GetWeaponConfig(1007), nullptr);

    EXPECT_NE(WeaponManager::Instance, nullptr);
    EXPECT_NE(SoundManager::Instance, nullptr);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"showSplash", {"splash"}}));
    EXPECT_EQ(host.CountOf("UMOnEvent"), 0u);  // 1007 is never announced

    // Start screen: start panel with the weapon screen, no battle panel, no player.
    EXPECT_TRUE(UIManager::Instance->startUI->activeInHierarchy());
    EXPECT_FALSE(UIManager::Instance->gameUI->activeInHierarchy());
    EXPECT_FALSE(scene->Find("Player")->activeSelf());
}

TEST_F(StartUp, SavedProgressIsRestored) {
    PlayerInfo saved(102, 900, 7, 1001, 1014, 1007, false, false, true, 0);
    saved.guidance.startGame = true;
    save.store().Set(GameData::PlayerString, saved);
    save.store().Set(GameData::WeaponList, std::vector<int>{1007, 1014, 1001});
    AllWeaponConfig table = ResourceManager::GetAllWeaponConfig();
    table.GetWeaponConfig(1007)->powerLevel = 4;
    save.store().Set(GameData::AllWeaponConfigString, table);

    Start();
    EXPECT_EQ(GameData::playerInfo.playerCoins, 900);
    EXPECT_TRUE(GameData::playerInfo.guidance.startGame);
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 7);
    EXPECT_EQ(SceneChangeManager::Instance->ActiveEnvironment(), 1);  // levels 5 to 9
    EXPECT_EQ(GameData::allWeaponConfig.GetWeaponConfig(1007)->powerLevel, 4);
    // The weapon screen unlocks what the passed levels give: 1008 comes with level 6.
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1007, 1014, 1001, 1008}));
}

TEST_F(StartUp, SelectedRifleNotYetUnlockedIsUnlockedAndAnnounced) {
    PlayerInfo saved(101, 0, 2, 0, 0, 1008, false, false, true, 0);
    save.store().Set(GameData::PlayerString, saved);
    Start();
    // The starter rifle follows at once, unlocked by level as the weapon screen is built, without a new mark.
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1008, 1007}));
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{1008}));
    EXPECT_EQ(host.CountOf("UMOnEvent"), 1u);
    EXPECT_EQ(save.store().Get(GameData::NewUnLockWeaponList, std::vector<int>{}), (std::vector<int>{1008}));
}

TEST_F(StartUp, PartlySavedRecordKeepsDefaultsForMissingFields) {
    save.store().SetText(GameData::PlayerString, R"({"playerCoins": 42, "futureField": true})");
    Start();
    EXPECT_EQ(GameData::playerInfo.playerCoins, 42);
    EXPECT_EQ(GameData::playerInfo.selectRifeID, 1007);
    EXPECT_EQ(GameData::playerInfo.playerLevel, 101);
}

TEST_F(StartUp, DamagedRecordIsReportedAndKeptWhileTheGameStartsWithDefaults) {
    const std::string damaged = R"({"playerLevel": 101, "playerCoins": 5)";
    save.store().SetText(GameData::PlayerString, damaged);
    Start();
    EXPECT_EQ(GameData::playerInfo.playerCoins, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "PlayerInfo"));
    EXPECT_EQ(save.store().GetText(std::string(GameData::PlayerString) + ".corrupt"), damaged);
}


// Valid JSON that is no valid progress: each is a damaged value, kept, with
// the defaults played instead, and nothing of it reaches the weapon lists.
TEST_F(StartUp, WellFormedButImpossibleProgressIsADamagedValue) {
    struct Case {
        const char* key;
        const char* text;
        const char* reason;  // a piece of the error line
    };
    const Case cases[] = {
        {GameData::PlayerString, R"({"playerCoins": 4294967296})", "out of range"},
        {GameData::PlayerString, R"({"unlockLevel": 2147483648})", "out of range"},
        {GameData::PlayerString, R"({"unlockLevel": 0})", "unlockLevel"},
        {GameData::PlayerString, R"({"unlockLevel": -7})", "unlockLevel"},
        {GameData::PlayerString, R"({"playerLevel": 100})", "playerLevel"},
        {GameData::PlayerString, R"({"playerLevel": 99999})", "playerLevel"},
        {GameData::PlayerString, R"({"playerCoins": -1})", "playerCoins"},
        {GameData::PlayerString, R"({"selectRifeID": 4242})", "selectRifeID"},
        {GameData::PlayerString, R"({"selectHandgunID": 7})", "selectHandgunID"},
        {GameData::WeaponList, "[1007, 4242]", "4242"},
        {GameData::NewUnLockWeaponList, "[9999]", "9999"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"id": 4242}]})", "4242"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"id": 1007, "weaponType": 2, "attackSpeed": 0,
           "bulletCount": 10, "reloadButtletTime": 1500, "recoveryTime": 1}]})", "attackSpeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        save.Reopen();
        save.store().SetText(c.key, c.text);
        Start();
        const PlayerInfo& p = GameData::playerInfo;
        EXPECT_EQ(p.playerLevel, 101);
        EXPECT_EQ(p.playerCoins, 0);
        EXPECT_EQ(p.unlockLevel, 1);
        EXPECT_EQ(p.selectRifeID, 1007);
        EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1007}));
        EXPECT_TRUE(GameData::newUnLockList.empty());
        EXPECT_EQ(GameData::allWeaponConfig.weaponConfigs.size(),
                  ResourceManager::GetAllWeaponConfig().weaponConfigs.size());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason));
        EXPECT_EQ(save.store().GetText(std::string(c.key) + ".corrupt"), c.text);
        // The player plays level 1 with hit points and a rifle.
        EXPECT_EQ(LevelManager::Instance->CurLevel(), 1);
        save.store().Remove(std::string(c.key) + ".corrupt");
        save.store().Remove(c.key);
    }
}

TEST_F(StartUp, AReadErrorStopsStartUpWritingNothing) {
    save.store().SetText(GameData::PlayerString, R"({"unlockLevel": 7})");
    // The table vanishes under the open store: reads fail, they do not come back empty.
    RunSql(save.path(), "DROP TABLE store;");
    Start();
    ASSERT_TRUE(save.store().ReadError().has_value());
    EXPECT_NE(save.store().ReadError()->find(save.path()), std::string::npos);
    // No default record and no weapon list went into the file.
    RunSql(save.path(), "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    save.Reopen();
    EXPECT_FALSE(save.store().Has(GameData::PlayerString));
    EXPECT_FALSE(save.store().Has(GameData::WeaponList));
}

}  // namespace
}  // namespace zp
