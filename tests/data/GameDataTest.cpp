/*
 * Checks what GameData keeps in its static fields against what reaches the save store: the
 * unlocked and newly unlocked weapons, the weapon slots, the player record and the weapon table.
 * The tests set the fields directly, call GameData, then read the store back. Two of them make the
 * database refuse one key, to show that values saved together are written together or not at all.
 * The language tests need no store and work on locale names, environment variables and the
 * language set for the run.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/AllocationCounter.h"
#include "support/EnvironmentOverride.h"
#include "support/FreshRun.h"
#include "support/RecordingHost.h"
#include "support/TempSave.h"

namespace zp {
namespace {

class GameDataTest : public ::testing::Test {
protected:

    // The default {-1} is no list a test expects, so a key that was never written cannot pass for
    // a saved empty list.
    std::vector<int> Saved(const char* key) { return save.store().Get(key, std::vector<int>{-1}); }

    // Declared before the run, which is given its address; members are destroyed in reverse order,
    // so the host outlives the run.
    RecordingHost host;
    testing::FreshRun run{testing::TestRunSettings(&host)};
    testing::TempSave save;
};

TEST_F(GameDataTest, HandedOutWeaponIsUnlockedWithoutNewMarkOrEvent) {
    for (int id : {1001, 1007, 1014}) GameData::AddUnlockWpeaon(id);
    EXPECT_EQ(Saved(GameData::WeaponList), (std::vector<int>{1001, 1007, 1014}));
    // Asks for the key itself: even an empty list written here would fail.
    EXPECT_FALSE(save.store().Has(GameData::NewUnLockWeaponList));
    EXPECT_TRUE(GameData::newUnLockList.empty());
    EXPECT_EQ(host.CountOf("UMOnEvent"), 0u);
}

TEST_F(GameDataTest, UnlockingTwiceIsIdempotentWithASingleEvent) {
    GameData::AddUnlockWpeaon(1003);
    // The second call finds 1003 already unlocked, so it neither lengthens the lists nor reports
    // to the host again.
    GameData::AddUnlockWpeaon(1003);
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1003}));
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{1003}));
    EXPECT_EQ(Saved(GameData::WeaponList), (std::vector<int>{1003}));
    EXPECT_EQ(Saved(GameData::NewUnLockWeaponList), (std::vector<int>{1003}));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], (RecordingHost::CallRecord{"UMOnEvent", {"um_plus_game_qxhd", "1003"}}));
}

TEST_F(GameDataTest, RemoveNewUnlockWeapomRemovesTheFirstOccurrenceAndSaves) {
    GameData::newUnLockList = {5, 6, 5};
    GameData::RemoveNewUnlockWeapom(5);
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{6, 5}));
    // 42 is not in the list, so this call must leave {6, 5} as it is.
    GameData::RemoveNewUnlockWeapom(42);
    EXPECT_EQ(Saved(GameData::NewUnLockWeaponList), (std::vector<int>{6, 5}));
}

TEST_F(GameDataTest, InitGameDataRestoresBothListsWithEmptyDefaults) {
    GameData::InitGameData();
    EXPECT_TRUE(GameData::unLockWeaponIDs.empty());
    // Written straight to the store, past GameData, so only the next InitGameData can bring the
    // values into the static lists.
    save.store().Set(GameData::WeaponList, std::vector<int>{1007, 1002});
    save.store().Set(GameData::NewUnLockWeaponList, std::vector<int>{1002});
    GameData::InitGameData();
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1007, 1002}));
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{1002}));
    EXPECT_TRUE(GameData::HaveWeapon(1002));
    EXPECT_FALSE(GameData::HaveWeapon(1003));
}

// The unlocked list rebuilt (a damaged one replaced by the default, the
// weapon screen unlocking by level again): a weapon still marked new is not
// marked twice; and a saved new-weapon list with repeats reads without them.
TEST_F(GameDataTest, TheNewWeaponListGetsNoRepeats) {
    save.store().Set(GameData::WeaponList, std::vector<int>{1007});
    save.store().Set(GameData::NewUnLockWeaponList, std::vector<int>{1002, 1003, 1002});
    GameData::InitGameData();
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{1002, 1003}));
    // Only the unlocked list is emptied. Both weapons keep their new mark, so the unlocks below
    // add them to one list and not to the other.
    GameData::unLockWeaponIDs.clear();
    GameData::AddUnlockWpeaon(1002);
    GameData::AddUnlockWpeaon(1003);
    EXPECT_EQ(GameData::newUnLockList, (std::vector<int>{1002, 1003}));
    // The repeat is still in the store: reading dropped it in memory only, and unlocks that leave
    // the new list unchanged do not write it.
    EXPECT_EQ(Saved(GameData::NewUnLockWeaponList), (std::vector<int>{1002, 1003, 1002}));
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1002, 1003}));
}

// A slot counts as lent when it holds a weapon that is not unlocked. With 1007, 1014 and 1001
// unlocked, handgun 1020 goes back to 1014 and rifle 1009 to 1007, each the lastWeaponID of its
// case. A slot of 0 is empty, not lent, and stays 0 even though lastWeaponID names a rifle.
TEST_F(GameDataTest, TryNotSaveRestoresOnlyLentSlots) {
    struct Case {
        const char* name;
        int rifle, handgun, scatter;
        int lastWeapon;
        int expectRifle, expectHandgun, expectScatter;
    };
    const Case cases[] = {
        {"empty rifle slot stays empty", 0, 1014, 0, 1007, 0, 1014, 0},
        {"lent handgun returns to 1014", 1007, 1020, 1001, 1014, 1007, 1014, 1001},
        {"lent rifle returns", 1009, 1014, 1001, 1007, 1007, 1014, 1001},
        {"nothing lent", 1007, 1014, 1001, 1003, 1007, 1014, 1001},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because TryNotSave changes the same static fields that the next
        // case starts from.
        GameData::unLockWeaponIDs = {1007, 1014, 1001};
        GameData::playerInfo.selectRifeID = c.rifle;
        GameData::playerInfo.selectHandgunID = c.handgun;
        GameData::playerInfo.selectScatterID = c.scatter;
        GameData::lastWeaponID = c.lastWeapon;
        GameData::TryNotSave();
        EXPECT_EQ(GameData::playerInfo.selectRifeID, c.expectRifle) << c.name;
        EXPECT_EQ(GameData::playerInfo.selectHandgunID, c.expectHandgun) << c.name;
        EXPECT_EQ(GameData::playerInfo.selectScatterID, c.expectScatter) << c.name;
    }
}

TEST_F(GameDataTest, SaveDataWritesRecordAndWeaponTable) {
    GameData::playerInfo.playerCoins = 250;
    GameData::playerInfo.guidance.pistol = true;
    WeaponConfig rifle;
    rifle.id = 1007;
    rifle.powerLevel = 3;
    GameData::allWeaponConfig.weaponConfigs.push_back(rifle);
    GameData::SaveData();
    // Reopened so that the values come from what was saved, not from anything the open store still
    // holds.
    save.Reopen();
    PlayerInfo back = save.store().Get(GameData::PlayerString, PlayerInfo());
    EXPECT_EQ(back.playerCoins, 250);
    EXPECT_TRUE(back.guidance.pistol);
    AllWeaponConfig table = save.store().Get(GameData::AllWeaponConfigString, AllWeaponConfig());
    ASSERT_EQ(table.weaponConfigs.size(), 1u);
    EXPECT_EQ(table.weaponConfigs[0].powerLevel, 3);
}

// The record is written at every coin of a battle: once its text has been
// written, the next writes make no heap allocations, and each is there to be
// read back.
TEST_F(GameDataTest, SavingThePlayerRecordAgainAllocatesNothing) {
    // The first write has as many coin digits as the later ones (11 to 30), so no later number
    // needs more room.
    GameData::playerInfo.playerCoins = 10;
    ASSERT_TRUE(GameData::SavePlayerData());
    // Counted only after the first write, whose own allocations are allowed.
    const std::size_t before = ZpTestAllocationCount();
    for (int coins = 11; coins <= 30; ++coins) {
        GameData::playerInfo.playerCoins = coins;
        // Flips at each write, so the text changes between "true" and "false" too; the last write,
        // at 30 coins, leaves it true.
        GameData::playerInfo.guidance.startGame = coins % 2 == 0;
        ASSERT_TRUE(GameData::SavePlayerData());
    }
    // Compared before the reads below, whose own allocations must not count.
    EXPECT_EQ(ZpTestAllocationCount(), before);
    const PlayerInfo saved = save.store().Get(GameData::PlayerString, PlayerInfo{});
    EXPECT_EQ(saved.playerCoins, 30);
    EXPECT_TRUE(saved.guidance.startGame);
    // The text written without allocations must equal an ordinary dump of the record.
    EXPECT_EQ(save.store().GetText(GameData::PlayerString), Json(GameData::playerInfo).dump());
}

TEST(GameDataLanguage, ChineseLocalesAreRecognised) {
    struct Case {
        const char* language;
        bool chinese;
    };
    // Both locale codes and spelled-out language names count; "zu_ZA" shows that a leading z is
    // not enough.
    const Case cases[] = {{"zh", true},        {"zh_CN.UTF-8", true}, {"zh_TW", true},  {"zh-Hant", true},
                          {"zh_HK.UTF-8", true}, {"ChineseSimplified", true}, {"ChineseTraditional", true},
                          {"en_US.UTF-8", false}, {"C", false},         {"zu_ZA", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(GameData::IsChineseLanguage(c.language), c.chinese) << c.language;
}

TEST(GameDataLanguage, EnglishIsEnglishAndTheCLocale) {
    struct Case {
        const char* language;
        bool english;
    };
    // The code "en" must end there or be followed by a separator: "en-GB" is English, "eng" is
    // not. A locale that is neither Chinese nor English, such as "fr_FR.UTF-8", answers false to
    // both questions.
    const Case cases[] = {{"en", true},      {"en_US.UTF-8", true}, {"en-GB", true},   {"English", true},
                          {"C", true},       {"C.UTF-8", true},     {"POSIX", true},   {"fr_FR.UTF-8", false},
                          {"ca_ES", false},  {"zh_CN", false},      {"eng", false},    {"", false}};
    for (const Case& c : cases) EXPECT_EQ(GameData::IsEnglishLanguage(c.language), c.english) << c.language;
}

TEST(GameDataLanguage, TheLocaleIsReadFromLcAllThenLcMessagesThenLang) {
    testing::EnvironmentOverride env;
    struct Case {
        const char* lcAll;  // nullptr: unset
        const char* lcMessages;
        const char* lang;
        bool chinese;
        bool english;
    };
    // The first variable that counts decides alone: in the fourth case the French LC_ALL makes the
    // answer neither Chinese nor English, although both others are Chinese.
    const Case cases[] = {
        {"zh_CN.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", true, false},
        {nullptr, "zh_TW.UTF-8", "en_US.UTF-8", true, false},
        {"", "", "zh_HK.UTF-8", true, false},  // empty ones do not count
        {"fr_FR.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", false, false},
        {nullptr, nullptr, "en_US.UTF-8", false, true},
        {nullptr, nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        // All three are set for each case, so nothing remains from the case before or from the
        // machine the test runs on.
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(GameData::IsChinese(), c.chinese) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
        EXPECT_EQ(GameData::IsEnglish(), c.english) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    // The run's language (--lang) goes before all of them.
    env.Set("LC_ALL", "zh_CN.UTF-8");
    // LC_ALL is Chinese at this point, so only the language set here can make the answer false.
    GameData::SetLanguage("fr_FR");
    EXPECT_FALSE(GameData::IsChinese());
    EXPECT_EQ(GameData::SystemLanguage(), "fr_FR");
    GameData::SetLanguage("");
    EXPECT_EQ(GameData::SystemLanguage(), "zh_CN.UTF-8");
}

TEST(GameDataLanguage, ExplicitLanguageWinsOverTheLocale) {
    GameData::SetLanguage("zh_TW");
    EXPECT_TRUE(GameData::IsChinese());
    GameData::SetLanguage("en");
    EXPECT_FALSE(GameData::IsChinese());
    // The language is static and would outlast this test, so "en" is not left behind for the next
    // one.
    GameData::SetLanguage("");
}


// Makes every write of `key` through an update fail from now on, the way a
// full disk fails the second of two writes.
void RefuseUpdatesOf(const std::string& path, const std::string& key) {
    // A second connection to the same file. The trigger is stored in the database, so it also
    // holds for the connection the save store has open. It fires on updates only, so the key needs
    // a row before this is called. RAISE(ABORT) undoes just the failing statement; taking back
    // earlier writes of the transaction is left to the store. An ASSERT that fails here ends this
    // helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TRIGGER refuse BEFORE UPDATE ON store WHEN new.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(GameDataTest, UnlockWritesBothListsInOneTransaction) {
    // Creates the rows of both lists, so that the next unlock updates them and meets the trigger.
    GameData::AddUnlockWpeaon(1003);
    RefuseUpdatesOf(save.path(), GameData::WeaponList);
    std::vector<std::string> failed;
    save.store().saveFailed.Add([&](const std::string& key) { failed.push_back(key); });
    GameData::AddUnlockWpeaon(1004);
    // Neither list changed in the file: no weapon marked new that is not unlocked.
    EXPECT_EQ(Saved(GameData::NewUnLockWeaponList), (std::vector<int>{1003}));
    EXPECT_EQ(Saved(GameData::WeaponList), (std::vector<int>{1003}));
    // Both keys are reported although only the unlocked list was refused, because the new list's
    // write was taken back with it.
    EXPECT_EQ(failed, (std::vector<std::string>{GameData::NewUnLockWeaponList, GameData::WeaponList}));
    // The game goes on with its lists in memory.
    EXPECT_EQ(GameData::unLockWeaponIDs, (std::vector<int>{1003, 1004}));
}

TEST_F(GameDataTest, SaveDataWritesRecordAndWeaponTableInOneTransaction) {
    GameData::playerInfo.playerCoins = 1000;
    GameData::allWeaponConfig.weaponConfigs = {WeaponConfig{}};
    GameData::allWeaponConfig.weaponConfigs[0].id = 1007;
    GameData::allWeaponConfig.weaponConfigs[0].powerLevel = 1;
    // Puts both values in the store, as the state to fall back to and as rows the trigger can act
    // on.
    GameData::SaveData();
    RefuseUpdatesOf(save.path(), GameData::AllWeaponConfigString);
    // An upgrade: coins paid, level raised.
    GameData::playerInfo.playerCoins = 400;
    GameData::allWeaponConfig.weaponConfigs[0].powerLevel = 2;
    GameData::SaveData();
    // Written separately, the record would now say 400 coins beside a weapon still at level 1: an
    // upgrade paid for and not received.
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo{}).playerCoins, 1000);
    EXPECT_EQ(save.store().Get(GameData::AllWeaponConfigString, AllWeaponConfig{}).weaponConfigs.at(0).powerLevel, 1);
}

}  // namespace
}  // namespace zp
