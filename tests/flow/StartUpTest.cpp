#include "flow/GameAwake.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/LevelManager.h"
#include "flow/SaveNotice.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "support/GameFixture.h"
#include "support/WholeRecord.h"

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

PlayerInfo Progress(std::int32_t unlockLevel, std::int32_t coins) {
    PlayerInfo info(101, coins, unlockLevel, 0, 0, 1007, false, false, true, 0);
    info.guidance = Guidance(true, true, true, true, false, true);
    return info;
}

// Replaces the saved text of `key` outside the game; `checksum` true writes
// the checksum of the new text too (as if the damage were the game's own).
void Damage(const std::string& path, const std::string& key, const std::string& text, bool checksum) {
    const std::string sql = "UPDATE store SET value = '" + text + "'" +
                            (checksum ? ", checksum = " + std::to_string(SaveStore::Checksum(text)) : "") +
                            " WHERE key = '" + key + "'";
    RunSql(path, sql.c_str());
}

bool NoticeShown(Scene& scene) {
    GameObject* notice = scene.Find("Canvas/SaveNotice/text");
    return notice && notice->activeInHierarchy();
}

// One damaged byte in the player record (a misspelt field name, a digit, a
// quote) costs at most the last write: the copy from before it is played,
// the damage reported, kept under PlayerInfo.corrupt and noticed on screen.
TEST_F(StartUp, ADamagedRecordPlaysTheCopyFromBeforeItsLastWrite) {
    const std::string older = Json(Progress(5, 100)).dump();
    const std::string last = Json(Progress(6, 200)).dump();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = last;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct Case {
        std::string damaged;
        bool checksum;
        const char* reason;
    } cases[] = {
        {with("\"unlockLevel\"", "\"unlockLevem\""), false, "checksum"},
        {with("\"unlockLevel\"", "\"unlockLevem\""), true, "field \"unlockLevel\": missing"},
        {with("\"playerCoins\"", "\"playerCoinz\""), true, "field \"playerCoins\": missing"},
        {with("\"unlockLevel\":6", "\"unlockLevel\":7"), false, "checksum"},
        {with("\"selectIndex\":0", "\"selectIndex\":0,\"futureField\":1"), true, "not a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        TearDown();
        SetUp();
        save.store().Remove(GameData::PlayerString);
        save.store().SetText(GameData::PlayerString, older);
        save.store().SetText(GameData::PlayerString, last);
        Damage(save.path(), GameData::PlayerString, c.damaged, c.checksum);
        save.Reopen();
        Start();
        EXPECT_EQ(GameData::playerInfo.unlockLevel, 5);
        EXPECT_EQ(GameData::playerInfo.playerCoins, 100);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "using the copy from before its last write"));
        EXPECT_EQ(save.store().GetText(std::string(GameData::PlayerString) + ".corrupt"), c.damaged);
        EXPECT_EQ(save.store().RestoredReads(), 1u);
        EXPECT_TRUE(NoticeShown(*scene));
        // The next write replaces the damage and keeps the good copy behind it.
        GameData::playerInfo.playerCoins = 150;
        ASSERT_TRUE(GameData::SavePlayerData());
        save.Reopen();
        EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo()).playerCoins, 150);
        save.store().Remove(std::string(GameData::PlayerString) + ".corrupt");
    }
}

// With no good copy at all the game starts from the defaults, and says so.
TEST_F(StartUp, ADamagedRecordWithNoGoodCopyStartsFromTheDefaultsAndSaysSo) {
    const std::string only = Json(Progress(6, 200)).dump();
    save.store().SetText(GameData::PlayerString, only);
    std::string damaged = only;
    damaged.replace(damaged.find("\"unlockLevel\""), 13, "\"unlockLevem\"");
    Damage(save.path(), GameData::PlayerString, damaged, false);
    save.Reopen();
    Start();
    EXPECT_EQ(GameData::playerInfo.unlockLevel, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no earlier copy is kept, so it starts from the default"));
    EXPECT_EQ(save.store().LostReads(), 1u);
    EXPECT_TRUE(NoticeShown(*scene));
    EXPECT_EQ(SaveNotice::NoticeText(false, SaveNotice::Kind::Lost), "The save was damaged: starting afresh");
}

// A save written before the checksums and the earlier copies (two columns)
// loads as it did, and gets both from its next write on.
TEST_F(StartUp, ASaveFromBeforeTheCopiesLoadsAsBefore) {
    const std::string record = Json(Progress(6, 200)).dump();
    RunSql(save.path(), "DROP TABLE store; CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    RunSql(save.path(), ("INSERT INTO store VALUES('PlayerInfo', '" + record + "')").c_str());
    save.Reopen();
    Start();
    EXPECT_EQ(GameData::playerInfo.unlockLevel, 6);
    EXPECT_EQ(save.store().RestoredReads() + save.store().LostReads(), 0u);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "PlayerInfo"));
    EXPECT_FALSE(NoticeShown(*scene));
    GameData::playerInfo.playerCoins = 300;
    ASSERT_TRUE(GameData::SavePlayerData());
    std::string damaged = Json(GameData::playerInfo).dump();
    damaged.replace(damaged.find("\"playerCoins\""), 13, "\"playerCoinz\"");
    Damage(save.path(), GameData::PlayerString, damaged, false);
    save.Reopen();
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo()).playerCoins, 200);
}

TEST_F(StartUp, DamagedRecordIsReportedAndKeptWhileTheGameStartsWithDefaults) {
    const std::string damaged = R"({"playerLevel": 101, "playerCoins": 5)";
    save.store().Remove(GameData::PlayerString);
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
        {GameData::PlayerString, R"({"selectIndex": -1})", "selectIndex"},
        {GameData::PlayerString, R"({"selectIndex": -2147483648})", "selectIndex"},
        {GameData::PlayerString, R"({"selectIndex": 2147483647})", "selectIndex"},
        {GameData::PlayerString, R"({"unlockLevel": 2147483647})", "unlockLevel"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"powerLevel": 2147483647}]})", "powerLevel"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"powerLevel": -2147483648}]})", "powerLevel"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"powerLevel": 0}]})", "powerLevel"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"powerLevel": 999}]})", "has no row"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{"attack": 0}]})", "attack"},
        {GameData::AllWeaponConfigString, R"({"weaponConfigs": [{}, {}]})", "listed twice"},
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
        // No earlier copy: the defaults are played.
        save.store().Remove(c.key);
        const std::string text = c.key == std::string(GameData::PlayerString)
                                     ? testing::WholeRecord(Progress(1, 0), c.text)
                                 : c.key == std::string(GameData::AllWeaponConfigString)
                                     ? testing::WholeRecord(ResourceManager::GetAllWeaponConfig(), c.text)
                                     : std::string(c.text);
        save.store().SetText(c.key, text);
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
        EXPECT_EQ(save.store().GetText(std::string(c.key) + ".corrupt"), text);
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
