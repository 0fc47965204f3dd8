// Loading the nine configuration tables: the shipped ones, and damaged ones
// written into a temporary folder.

#include <algorithm>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/LevelConfig.h"
#include "data/LevelPropExplodeRate.h"
#include "data/PlayerConfig.h"
#include "data/ResourceManager.h"
#include "data/TableFixtures.h"
#include "data/TryWeaponRelevance.h"
#include "data/WeaponConfig.h"
#include "data/WeaponImage.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "platform/core/Log.h"

namespace zp {
namespace {

using ::testing::HasSubstr;

// Every test leaves the loader pointing at the shipped tables again.
class ResourceManagerTest : public ::testing::Test {
protected:
    // Clearing first means a line found by Log::Contains was written during this test and not by
    // an earlier one.
    void SetUp() override { Log::Clear(); }
    // The tests change the root without calling Clear, so when several run in one process they
    // count on SetRoot to replace tables loaded before.
    void TearDown() override { ResourceManager::SetRoot(ZPOST_TEST_RESOURCES); }
};

using ShippedTables = ResourceManagerTest;

TEST_F(ShippedTables, LoadAndPassTheValidator) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    std::optional<std::string> error = ResourceManager::LoadAll();
    // The message is streamed only when the check fails, which is when error holds a value, so the
    // dereference is not reached on success.
    EXPECT_FALSE(error) << *error;
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(ShippedTables, LevelsRiseInDifficulty) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    const auto& levels = ResourceManager::GetAllLevelConfig().levelInfos;
    ASSERT_GE(levels.size(), 60u);
    const LevelInfo* first = ResourceManager::GetAllLevelConfig().GetLevelInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counts.size(), 2u);
    // Small, yet biting more than the post's hit points: won only by shooting.
    EXPECT_LE(first->CountTotal(), 12);
    const auto& posts = ResourceManager::GetAllPlayerConfig().playerConfigs;
    // Row 101 is the starting player level. Its hit points are the yardstick for the size of level
    // 1, so the row must be found before HP is read below.
    const auto post = std::find_if(posts.begin(), posts.end(), [](const PlayerConfig& p) { return p.ID == 101; });
    ASSERT_NE(post, posts.end());
    EXPECT_GT(first->CountTotal(), post->HP);
    EXPECT_FLOAT_EQ(first->HPAddition, 1.0f);
    EXPECT_FLOAT_EQ(first->hurtAddition, 1.0f);
    // Passing level 1 pays enough for the upgrade guide (more than 400 coins).
    EXPECT_GT(first->levelCoin, 400);
    // Compares each row with the one before it, hence the start at 1. It follows the order of rows
    // in the table, so the rows must be stored by rising level. Equal neighbours pass: a value may
    // stay flat for some levels but may not drop.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].level);
        // If an id equalled its level number, code that mixed up the two would still find the
        // right row and the mistake would stay hidden.
        EXPECT_NE(levels[i].id, levels[i].level);
        EXPECT_GE(levels[i].HPAddition, levels[i - 1].HPAddition);
        EXPECT_GE(levels[i].hurtAddition, levels[i - 1].hurtAddition);
        EXPECT_GE(levels[i].CountTotal(), levels[i - 1].CountTotal());
        EXPECT_GE(levels[i].counts.size(), levels[i - 1].counts.size());
        EXPECT_GE(levels[i].headshotCoin, levels[i - 1].headshotCoin);
        EXPECT_GE(levels[i].levelCoin, levels[i - 1].levelCoin);
        EXPECT_GE(levels[i].unitCoin, levels[i - 1].unitCoin);
        // The total is stored in the table besides the wave counts, so editing a wave means
        // updating allCount too.
        EXPECT_EQ(levels[i].allCount, levels[i].CountTotal());
    }
    const LevelInfo* sixty = ResourceManager::GetAllLevelConfig().GetLevelInfo(60);
    ASSERT_NE(sixty, nullptr);
    EXPECT_GE(sixty->counts.size(), 6u);
    EXPECT_GE(sixty->HPAddition, 3.5f);
    EXPECT_LE(sixty->HPAddition, 6.0f);
    // Twice the bite at level 63 (the balance report's tuning: the bite is
    // truncated to whole hit points; reaching 2 by level 31 stopped the
    // medium player's runs in the mid thirties, reaching it on level 60
    // stopped them there).
    const LevelInfo* sixtyThree = ResourceManager::GetAllLevelConfig().GetLevelInfo(63);
    ASSERT_NE(sixtyThree, nullptr);
    // For a base bite of 1, a factor of 1.9 truncates to 1 and 2.0 gives 2, so the doubling shows
    // up just when the factor reaches 2. Level 60 must stay below that and level 63 must have
    // reached it; levels 61 and 62 may fall on either side.
    EXPECT_GE(sixtyThree->hurtAddition, 2.0f);
    EXPECT_LT(sixty->hurtAddition, 2.0f);
}

TEST_F(ShippedTables, LevelThreeHasAWaveOfTenSplitThreeThreeFour) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    const LevelInfo* level = ResourceManager::GetAllLevelConfig().GetLevelInfo(3);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(std::find(level->counts.begin(), level->counts.end(), 10), level->counts.end());
    EXPECT_FLOAT_EQ(level->firstProportion, 0.35f);
    EXPECT_FLOAT_EQ(level->secondProportion, 0.35f);
    EXPECT_FLOAT_EQ(level->thirdProportion, 0.30f);
    // The cast drops the fraction: 0.35 * 10 = 3.5 becomes 3 for the first two parts. The third
    // part is taken as the remainder, 10 - 3 - 3 = 4. Computing it from its own proportion would
    // give 0.30 * 10 = 3, and the parts would add up to 9 instead of 10.
    const int first = static_cast<int>(level->firstProportion * 10.0f);
    const int second = static_cast<int>(level->secondProportion * 10.0f);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(10 - first - second, 4);
}

TEST_F(ShippedTables, EveryKindHasAZombieAndKindFiveIsNeverSent) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    const AllZombieConfig& zombies = ResourceManager::GetAllZombieConfig();
    for (int kind = 1; kind <= 16; ++kind) {
        const ZombieConfig* zombie = zombies.GetZombie(kind);
        // Stops the whole test on a missing kind, which is why the loop over the special kinds
        // below can dereference GetZombie without checking again.
        ASSERT_NE(zombie, nullptr) << kind;
        EXPECT_FALSE(zombie->zombieModeid.empty()) << kind;
    }
    // Obstacles and auras recognise these kinds by their template names.
    for (int kind : {11, 12, 14, 15, 16}) EXPECT_EQ(zombies.GetZombie(kind)->zombieModeid, std::vector<int>{kind});

    // A wave can name a kind in either of two lists, so both are collected. Being a set, it counts
    // a kind as 0 or 1 however many waves use it, and the checks below compare against exactly
    // those values.
    std::set<int> used;
    for (const WeightConfig& mix : ResourceManager::GetAllZombieWeight().weightConfigs) {
        for (const ZombieWeight& wave : mix.zombieWeights) {
            used.insert(wave.zombieModeID.begin(), wave.zombieModeID.end());
            used.insert(wave.zombieTypeID.begin(), wave.zombieTypeID.end());
        }
    }
    EXPECT_EQ(used.count(5), 0u);
    // The list is 1 to 16 without 5. A kind that has a zombie row but appears in no wave fails
    // here.
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_EQ(used.count(kind), 1u) << kind;
}

TEST_F(ShippedTables, WeaponsOfEveryKind) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    const AllWeaponConfig& weapons = ResourceManager::GetAllWeaponConfig();
    const WeaponConfig* starter = weapons.GetWeaponConfig(1007);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->weaponType, WeaponType::Shoots);
    EXPECT_EQ(starter->unlockLevel, 0);
    ASSERT_NE(weapons.GetWeaponConfig(1014), nullptr);
    EXPECT_EQ(weapons.GetWeaponConfig(1014)->weaponType, WeaponType::HighHurt);
    ASSERT_NE(weapons.GetWeaponConfig(1001), nullptr);
    EXPECT_EQ(weapons.GetWeaponConfig(1001)->weaponType, WeaponType::MeleeAttackGroup);
    ASSERT_NE(weapons.GetWeaponConfig(2001), nullptr);
    EXPECT_EQ(weapons.GetWeaponConfig(2001)->weaponType, WeaponType::Shoots);

    std::map<WeaponType, int> perType;
    for (const WeaponConfig& weapon : weapons.weaponConfigs) {
        ++perType[weapon.weaponType];
        EXPECT_LE(weapon.unlockLevel, 60) << weapon.id;
        EXPECT_GT(weapon.attackSpeed, 0) << weapon.id;
        const auto& levels = ResourceManager::GetAllWeaponLevelConfig();
        // A weapon's attack and bulletCount repeat the upgrade row at its powerLevel. The two
        // tables are edited separately, so a change to one has to be made in the other as well.
        const WeaponLevelConfig* base = levels.GetWeaponLevelConfig(weapon.id, weapon.powerLevel);
        ASSERT_NE(base, nullptr) << weapon.id;
        EXPECT_EQ(base->hurt, weapon.attack) << weapon.id;
        EXPECT_EQ(base->bulletTotal, weapon.bulletCount) << weapon.id;
        // Runs until the first level without a row, comparing each row with the one below it.
        // Damage must grow with every step, while bulletTotal may stay the same.
        for (int level = 2; levels.GetWeaponLevelConfig(weapon.id, level); ++level) {
            const WeaponLevelConfig* below = levels.GetWeaponLevelConfig(weapon.id, level - 1);
            const WeaponLevelConfig* row = levels.GetWeaponLevelConfig(weapon.id, level);
            EXPECT_GT(row->hurt, below->hurt) << weapon.id << " level " << level;
            EXPECT_GE(row->bulletTotal, below->bulletTotal) << weapon.id << " level " << level;
        }
        // The loop above ends quietly at a missing row, so a weapon whose rows stopped at level 4
        // would pass it. Asking for level 10 sets the least number of upgrades a weapon must
        // offer.
        EXPECT_NE(levels.GetWeaponLevelConfig(weapon.id, 10), nullptr) << weapon.id;
    }
    // A type that no weapon has is created by operator[] with a count of 0, so it fails the
    // comparison like any other low count.
    EXPECT_GE(perType[WeaponType::Shoots], 3);
    EXPECT_GE(perType[WeaponType::HighHurt], 3);
    EXPECT_GE(perType[WeaponType::MeleeAttackGroup], 3);
    EXPECT_GE(perType[WeaponType::repel], 1);
}

TEST_F(ShippedTables, PropsDropFromLevelThreeAndLevelFourTeachThem) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    // Holds pointers into the loader's cached table, so they are good only until the root changes
    // or the cache is cleared. If two rows shared a level, the later one would win.
    std::map<int, const LevelPropExplodeRate*> byLevel;
    for (const auto& table : ResourceManager::GetAllLevelPropExplodeRate().levelPropExplodeRates) {
        byLevel[table.level] = &table;
    }
    // Must come before the byLevel[...] reads: operator[] on a missing level would insert a null
    // pointer, and the next call would dereference it.
    ASSERT_TRUE(byLevel.count(1) && byLevel.count(3) && byLevel.count(4));
    EXPECT_FLOAT_EQ(byLevel[1]->GetMaxExplodeRate(), 0.0f);
    EXPECT_GT(byLevel[3]->GetMaxExplodeRate(), 0.0f);
    EXPECT_LT(byLevel[3]->GetMaxExplodeRate(), 0.2f);
    // Until the prop guide is done every kill on level 4 drops one of these,
    // and each of them starts the guide.
    ASSERT_FALSE(byLevel[4]->propExplodeRate.empty());
    for (const PropExplodeRate& prop : byLevel[4]->propExplodeRate) {
        EXPECT_THAT((std::vector<int>{101, 102, 104, 105}), ::testing::Contains(prop.id));
    }
}

TEST_F(ShippedTables, StartingPlayerLevelExists) {
    ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
    const auto& players = ResourceManager::GetAllPlayerConfig().playerConfigs;
    EXPECT_TRUE(std::any_of(players.begin(), players.end(), [](const PlayerConfig& p) { return p.ID == 101; }));
}

TEST_F(ResourceManagerTest, SmallTablesRoundTripThroughTheFiles) {
    // The folder is removed when the test body ends, before TearDown restores the shipped root.
    // Tables are read when first asked for, so every read from this folder has to happen inside
    // the body.
    test::TempDir dir;
    const test::TableSet tables = test::SmallTables();
    dir.WriteTables(tables.ToJson());
    ResourceManager::SetRoot(dir.path());
    std::optional<std::string> error = ResourceManager::LoadAll();
    ASSERT_FALSE(error) << *error;

    const WeightConfig& mix = ResourceManager::GetAllZombieWeight().weightConfigs.at(0);
    // The files hold these lists as comma-separated text, so comparing vectors shows that the text
    // was also parsed on loading: "10,20" has to arrive as the two numbers 10 and 20.
    EXPECT_EQ(mix.zombieWeights.at(1).zombieTypeID, std::vector<int>{13});
    EXPECT_EQ(mix.zombieWeights.at(0).weight, (std::vector<int>{10, 20}));
    EXPECT_EQ(ResourceManager::GetAllZombieConfig().GetZombie(7)->zombieModeid, std::vector<int>{7});
    EXPECT_EQ(ResourceManager::GetAllWeaponImage().sprites.size(), 8u);
    EXPECT_EQ(ResourceManager::GetAllWeaponConfig().GetWeaponConfig(1014)->weaponType, WeaponType::HighHurt);
}

TEST_F(ResourceManagerTest, PathConstants) {
    // The constants carry the subfolder but no extension, while the files in the folder end in
    // .json. Code that builds a file name from one of them has to add it.
    EXPECT_STREQ(ResourceManager::playerConifgPath, "AllPlayerConfig");
    EXPECT_STREQ(ResourceManager::weaponRelevancePath, "AllTryWeaponRelevance");
    EXPECT_STREQ(ResourceManager::zombiePath, "AllZombieConfig");
    EXPECT_STREQ(ResourceManager::zombieWeightPath, "AllZombieWeight");
    EXPECT_STREQ(ResourceManager::levelConfigPath, "LevelConfig/AllLevelConfig");
    EXPECT_STREQ(ResourceManager::levelPropExplodeRatePath, "LevelConfig/AllLevelPropExplodeRate");
    EXPECT_STREQ(ResourceManager::weaponConfigPath, "WeaponConfig/AllWeaponConfig");
    EXPECT_STREQ(ResourceManager::weaponLevelConfigPath, "WeaponConfig/AllWeaponLevelConfig");
    EXPECT_STREQ(ResourceManager::weaponImageConfigPath, "ImageConfig/AllWeaponImageConfig");
}

TEST_F(ResourceManagerTest, GettersCacheUntilClear) {
    test::TempDir dir;
    test::TableSet tables = test::SmallTables();
    dir.WriteTables(tables.ToJson());
    ResourceManager::SetRoot(dir.path());
    // The address is kept as well as the value, so that the check below can tell a cached
    // container from a freshly loaded one with equal contents.
    const AllLevelConfig* first = &ResourceManager::GetAllLevelConfig();
    EXPECT_EQ(first->levelInfos.at(0).levelCoin, 500);

    tables.levels.levelInfos[0].levelCoin = 777;
    dir.WriteTables(tables.ToJson());
    // The file now says 777, yet the same object with the old 500 comes back: the getter did not
    // read the file again.
    EXPECT_EQ(&ResourceManager::GetAllLevelConfig(), first);
    EXPECT_EQ(ResourceManager::GetAllLevelConfig().levelInfos.at(0).levelCoin, 500);

    // Drops the cached tables, so the next getter reads the changed file. The pointer in first is
    // not used from here on, because its table may be gone.
    ResourceManager::Clear();
    EXPECT_EQ(ResourceManager::GetAllLevelConfig().levelInfos.at(0).levelCoin, 777);
}

TEST_F(ResourceManagerTest, BrokenTableGivesAnEmptyContainerAndAnErrorLine) {
    test::TempDir dir;
    auto files = test::SmallTables().ToJson();
    // Takes a required field out of the second row only; the other rows stay valid.
    files["WeaponConfig/AllWeaponConfig.json"]["weaponConfigs"][1].erase("name");
    dir.WriteTables(files);
    ResourceManager::SetRoot(dir.path());
    // One bad row empties the whole table, including its good rows. The getter still returns a
    // usable container, so callers see a missing weapon and not a half-loaded list.
    EXPECT_TRUE(ResourceManager::GetAllWeaponConfig().weaponConfigs.empty());
    // Rows are counted from 0, so row 1 is the second one. The id is added to help find it in the
    // file.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "WeaponConfig/AllWeaponConfig.json: row 1 (id 1014), field \"name\""));
    // The other tables are unaffected.
    EXPECT_EQ(ResourceManager::GetAllWeaponLevelConfig().weaponLevelConfigs.size(), 8u);
}

TEST_F(ResourceManagerTest, LoadAllReportsTheFirstBrokenRule) {
    test::TempDir dir;
    test::TableSet tables = test::SmallTables();
    // Every file still reads without error; what breaks is a rule about the contents, that player
    // level 101 must exist. This exercises the validation after reading, where the damaged files
    // below fail earlier.
    tables.players.playerConfigs[0].ID = 102;
    dir.WriteTables(tables.ToJson());
    ResourceManager::SetRoot(dir.path());
    std::optional<std::string> error = ResourceManager::LoadAll();
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, HasSubstr("AllPlayerConfig: no row for player level 101"));
    // The same message is both returned to the caller and written to the log.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AllPlayerConfig: no row for player level 101"));
}

// A damaged file and the pieces its message must name.
struct DamagedCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Must equal a key of TableSet::ToJson, extension included. A misspelt path would make
    // files[c.file] add a new entry and leave the real table whole.
    const char* file;
    std::function<void(Json&)> damage;  // applied to the file's JSON; none: the raw text below
    const char* rawText;                // written instead when set; nullptr + no damage: file removed
    std::vector<const char*> expected;
};

// Takes the log and root handling from the fixture and adds GetParam for the case at hand.
class DamagedTables : public ResourceManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTables, NameFileRowAndField) {
    const DamagedCase& c = GetParam();
    test::TempDir dir;
    auto files = test::SmallTables().ToJson();
    // Three kinds of damage: a function edits the parsed JSON; with no function the file is left
    // out; and with raw text it is left out first and then written by hand.
    if (c.damage) c.damage(files[c.file]);
    if (!c.damage) files.erase(c.file);
    dir.WriteTables(files);
    // Written as plain text because a file with broken syntax cannot be held in a Json value. It
    // comes after WriteTables, so the text has the last word on that file.
    if (c.rawText) dir.Write(c.file, c.rawText);
    ResourceManager::SetRoot(dir.path());

    std::optional<std::string> error = ResourceManager::LoadAll();
    // Needed before the loop, which dereferences error for each piece.
    ASSERT_TRUE(error) << c.name;
    for (const char* piece : c.expected) EXPECT_THAT(*error, HasSubstr(piece)) << c.name;
}

// Byte and column positions count from 1: in the syntax case the second comma after 1001 is byte
// 30, and as the text has one line it is also column 30. Rows count from 0: with two upgrade rows
// per weapon, row 3 of the level table is the second row of the second weapon, hence id 1014,
// levelID 2. Changing the order in SmallTables changes these expected texts.
INSTANTIATE_TEST_SUITE_P(
    ResourceManager, DamagedTables,
    ::testing::Values(
        DamagedCase{"SyntaxError", "LevelConfig/AllLevelConfig.json", nullptr,
                    "{\"levelInfos\": [ {\"id\": 1001,, } ]}",
                    {"LevelConfig/AllLevelConfig.json: JSON syntax error at byte 30", "line 1, column 30"}},
        DamagedCase{"MissingFile", "AllPlayerConfig.json", nullptr, nullptr,
                    {"AllPlayerConfig.json: cannot open the file"}},
        DamagedCase{"MissingField", "LevelConfig/AllLevelConfig.json",
                    [](Json& j) { j["levelInfos"][0].erase("HPAddition"); }, nullptr,
                    {"LevelConfig/AllLevelConfig.json: row 0 (id 1001, level 1), field \"HPAddition\": missing"}},
        DamagedCase{"WrongType", "WeaponConfig/AllWeaponConfig.json",
                    [](Json& j) { j["weaponConfigs"][2]["bulletCount"] = "ten"; }, nullptr,
                    {"WeaponConfig/AllWeaponConfig.json: row 2 (id 1001), field \"bulletCount\": expected an integer"}},
        DamagedCase{"FloatForInteger", "WeaponConfig/AllWeaponLevelConfig.json",
                    [](Json& j) { j["weaponLevelConfigs"][3]["hurt"] = 12.5; }, nullptr,
                    {"WeaponConfig/AllWeaponLevelConfig.json: row 3 (id 1014, levelID 2), field \"hurt\": expected "
                     "an integer"}},
        DamagedCase{"WrongTypeInANestedRow", "LevelConfig/AllLevelPropExplodeRate.json",
                    [](Json& j) {
                        // The outer braces make a list and the inner ones a single object with two
                        // fields. The id is valid, so the error must point past the outer row to
                        // entry 0 of the nested list.
                        j["levelPropExplodeRates"][0]["propExplodeRate"] = {{{"id", 101}, {"explodeRate", "x"}}};
                    },
                    nullptr,
                    {"LevelConfig/AllLevelPropExplodeRate.json: row 0 (level 1), field \"propExplodeRate\"[0], field "
                     "\"explodeRate\": expected a number"}},
        DamagedCase{"BadWeightText", "AllZombieWeight.json",
                    [](Json& j) { j["weightConfigs"][0]["zombieWeights"][1]["weightText"] = "10;20"; }, nullptr,
                    {"AllZombieWeight.json: row 0 (id 1001), field \"zombieWeights\"[1], field \"weightText\": "
                     "\"10;20\" is not a comma-separated list"}},
        DamagedCase{"BadFixedKindText", "AllZombieWeight.json",
                    [](Json& j) { j["weightConfigs"][0]["zombieWeights"][0]["zombieTypeString"] = ""; }, nullptr,
                    {"AllZombieWeight.json: row 0 (id 1001), field \"zombieWeights\"[0], field \"zombieTypeString\""}},
        DamagedCase{"BadModelText", "AllZombieConfig.json",
                    [](Json& j) { j["zombieConfigs"][2]["zombieModeString"] = "3,,4"; }, nullptr,
                    {"AllZombieConfig.json: row 2 (id 103, quality 3), field \"zombieModeString\": \"3,,4\""}},
        DamagedCase{"MissingContainerField", "AllTryWeaponRelevance.json",
                    [](Json& j) { j = Json{{"relevances", Json::array()}}; }, nullptr,
                    {"AllTryWeaponRelevance.json: field \"tryWeaponRelevances\": missing"}},
        DamagedCase{"RowsNotAList", "AllPlayerConfig.json", [](Json& j) { j["playerConfigs"] = 101; }, nullptr,
                    {"AllPlayerConfig.json: field \"playerConfigs\": expected a list"}},
        DamagedCase{"PictureNotAName", "ImageConfig/AllWeaponImageConfig.json",
                    [](Json& j) { j["sprites"][1] = 1007; }, nullptr,
                    {"ImageConfig/AllWeaponImageConfig.json: row 1: expected a picture name"}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zp
