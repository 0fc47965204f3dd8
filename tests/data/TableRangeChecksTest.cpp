// Table values of the right type but outside what a battle can be played
// with: each damage alone in the small tables, loaded through the files, and
// the message must name the file, the row and the field.

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/ResourceManager.h"
#include "data/TableFixtures.h"
#include "data/TableRangeChecks.h"
#include "data/ZombieConfig.h"
#include "platform/core/Log.h"

namespace zp {
namespace {

using ::testing::HasSubstr;

// One way to spoil the tables: `damage` edits the JSON of `file` before it is written to disk, and
// `expected` is what the loader must then say about it.
struct RangeCase {
    // Also the test's name suffix through the generator at the end of the suite, so it must be
    // unique and hold nothing but letters, digits and underscores.
    const char* name;
    // A key of the map that ToJson() returns, so it must be one of the path constants below.
    const char* file;
    std::function<void(Json&)> damage;
    const char* expected;  // a piece of the first message
    bool logged = false;   // a piece of any message (other rules see the damage first)
};

// The log and the resource root are static and outlive a test, so this fixture resets both around
// each case.
class TableRanges : public ::testing::TestWithParam<RangeCase> {
protected:
    // A message left by an earlier case in the same process could otherwise satisfy the
    // Log::Contains check.
    void SetUp() override { Log::Clear(); }
    // The case's temporary directory is a local of the test body and already gone here, so the
    // root must not keep pointing at it. TearDown also runs when an ASSERT ends the body early.
    void TearDown() override { ResourceManager::SetRoot(ZPOST_TEST_RESOURCES); }
};

// The damage goes through real files and LoadAll rather than into the typed tables, because some
// values, such as 4294967296 in an integer field or 1e300 in a float, could not be stored in the
// typed field at all.
TEST_P(TableRanges, AreRefusedNamingFileRowAndField) {
    const RangeCase& c = GetParam();
    test::TempDir dir;
    // Built anew for each case, so the damage of one case never reaches another.
    auto files = test::SmallTables().ToJson();
    // at() throws on an unknown key, so a wrong path fails the case instead of quietly testing
    // undamaged tables.
    c.damage(files.at(c.file));
    // The whole set is written, not just the damaged file, since some rules combine two tables,
    // such as a zombie's HP with a level's HPAddition.
    dir.WriteTables(files);
    ResourceManager::SetRoot(dir.path());
    std::optional<std::string> error = ResourceManager::LoadAll();
    // An empty optional means the tables were accepted. This has to be an ASSERT, because the
    // checks below dereference the error.
    ASSERT_TRUE(error) << c.name;
    // LoadAll returns a single message. When another rule sees the same damage first, the expected
    // text is not in that one, so the error log is searched instead.
    if (c.logged) {
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.expected)) << *error;
    } else {
        // A substring is enough, which lets a case leave out the file name or the end of a long
        // message.
        EXPECT_THAT(*error, HasSubstr(c.expected));
    }
}

// These paths serve both as keys of the table map and as the file names that the expected messages
// quote.
constexpr const char* kLevels = "LevelConfig/AllLevelConfig.json";
constexpr const char* kZombies = "AllZombieConfig.json";
constexpr const char* kWeights = "AllZombieWeight.json";
constexpr const char* kWeapons = "WeaponConfig/AllWeaponConfig.json";
constexpr const char* kWeaponLevels = "WeaponConfig/AllWeaponLevelConfig.json";
constexpr const char* kPlayers = "AllPlayerConfig.json";

// `row` is the position in the array, not the id: row 3 is the zombie with id 104. The result is a
// reference, so assigning through it edits the case's own JSON.
Json& Zombie(Json& j, int row) { return j["zombieConfigs"][row]; }

// The products are judged after multiplying, so the damaged file and the blamed one can differ. An
// HPAddition of 1e38 still fits a float, but 40 × 1e38 = 4e39 does not, and the message names the
// zombie's HP. A hurt of 1 × 0.5 would truncate to 0, a zombie that does no harm. The two waves of
// 2147483647 must be summed in more than 32 bits to report 4294967294; wrapped to a signed 32-bit
// integer, the sum would be -2.
INSTANTIATE_TEST_SUITE_P(
    TableRanges, TableRanges,
    ::testing::Values(
        // Battles that never end.
        RangeCase{"HitPointsBeyond32BitsInFloat", kZombies, [](Json& j) { Zombie(j, 0)["HP"] = 2147483647; },
                  "AllZombieConfig.json: row 0 (id 101, quality 1), field \"HP\": 2147483647 × HPAddition 1 of level 1"},
        RangeCase{"HitPointsBeyond32BitsAfterTheMultiplier", kLevels,
                  [](Json& j) { j["levelInfos"][0]["HPAddition"] = 1e38; },
                  "AllZombieConfig.json: row 0 (id 101, quality 1), field \"HP\": 40 × HPAddition"},
        RangeCase{"HurtOfZero", kZombies, [](Json& j) { Zombie(j, 3)["hurt"] = 0; },
                  "AllZombieConfig.json: row 3 (id 104, quality 4), field \"hurt\": 0 must be above 0"},
        RangeCase{"HurtBeyond32Bits", kZombies, [](Json& j) { Zombie(j, 3)["hurt"] = 2147483647; },
                  "row 3 (id 104, quality 4), field \"hurt\": 2147483647 × hurtAddition 1 of level 1"},
        RangeCase{"HurtTruncatedToZero", kLevels, [](Json& j) { j["levelInfos"][0]["hurtAddition"] = 0.5; },
                  "field \"hurt\": 1 × hurtAddition 0.5 of level 1 (LevelConfig/AllLevelConfig.json) is below 1"},
        RangeCase{"MultiplierOfZero", kLevels, [](Json& j) { j["levelInfos"][0]["HPAddition"] = 0; },
                  "LevelConfig/AllLevelConfig.json: row 0 (id 1001, level 1), field \"HPAddition\": 0 must be above 0"},
        RangeCase{"NegativeMultiplier", kLevels, [](Json& j) { j["levelInfos"][0]["hurtAddition"] = -2; },
                  "row 0 (id 1001, level 1), field \"hurtAddition\": -2 must be above 0"},
        RangeCase{"StandingZombie", kZombies, [](Json& j) { Zombie(j, 1)["moveSpeed"] = 0; },
                  "AllZombieConfig.json: row 1 (id 102, quality 2), field \"moveSpeed\": 0 must be above 0"},
        RangeCase{"NoWeightAboveZero", kWeights,
                  [](Json& j) {
                      // Both texts are cut to one entry, so there is still one weight for one mode
                      // and the only thing wrong is that the weights have nothing above 0 to draw
                      // from.
                      j["weightConfigs"][0]["zombieWeights"][0]["weightText"] = "0";
                      j["weightConfigs"][0]["zombieWeights"][0]["zombieModeIDText"] = "1";
                  },
                  "AllZombieWeight.json: row 0 (id 1001), field \"zombieWeights\"[0], field \"weightText\": \"0\": at "
                  "least one weight must be above 0"},
        RangeCase{"WavesBeyondCounting", kLevels,
                  [](Json& j) { j["levelInfos"][0]["counts"] = {2147483647, 2147483647}; },
                  "row 0 (id 1001, level 1), field \"counts\": the waves add up to 4294967294 zombies"},
        // Absurd values.
        RangeCase{"ZombieFasterThanSense", kZombies, [](Json& j) { Zombie(j, 1)["moveSpeed"] = 1e9; },
                  "row 1 (id 102, quality 2), field \"moveSpeed\": 1000000000 is above the most the game takes"},
        RangeCase{"GiantZombie", kZombies, [](Json& j) { Zombie(j, 2)["scale"] = 500; },
                  "row 2 (id 103, quality 3), field \"scale\": 500 is above the most the game takes"},
        RangeCase{"NegativeWeight", kWeights,
                  [](Json& j) {
                      // A lone -20 breaks two rules, being negative and leaving no weight above 0.
                      // The sign rule is the one that must be reported. Entry 1 is damaged rather
                      // than entry 0, so the index in the message is tested as well.
                      j["weightConfigs"][0]["zombieWeights"][1]["weightText"] = "-20";
                      j["weightConfigs"][0]["zombieWeights"][1]["zombieModeIDText"] = "2";
                  },
                  "field \"zombieWeights\"[1], field \"weightText\": \"-20\": weights must be 0 or more"},
        RangeCase{"NegativeAttack", kWeapons, [](Json& j) { j["weaponConfigs"][0]["attack"] = -1; },
                  "WeaponConfig/AllWeaponConfig.json: row 0 (id 1007), field \"attack\": -1 must be from 1 to 100000000"},
        RangeCase{"AttackSpeedOfZero", kWeapons, [](Json& j) { j["weaponConfigs"][1]["attackSpeed"] = 0; },
                  "row 1 (id 1014), field \"attackSpeed\": 0 must be above 0"},
        RangeCase{"ReloadOfZero", kWeapons, [](Json& j) { j["weaponConfigs"][2]["reloadButtletTime"] = 0; },
                  "row 2 (id 1001), field \"reloadButtletTime\": 0 must be above 0"},
        RangeCase{"HugeMagazine", kWeapons, [](Json& j) { j["weaponConfigs"][2]["bulletCount"] = 2147483647; },
                  "row 2 (id 1001), field \"bulletCount\": 2147483647 must be from 1 to 100000"},
        RangeCase{"EmptyMagazineAtALevel", kWeaponLevels, [](Json& j) { j["weaponLevelConfigs"][1]["bulletTotal"] = 0; },
                  "WeaponConfig/AllWeaponLevelConfig.json: row 1 (id 1007, levelID 2), field \"bulletTotal\": 0 must "
                  "be from 1"},
        RangeCase{"NegativeLevelHurt", kWeaponLevels, [](Json& j) { j["weaponLevelConfigs"][0]["hurt"] = -3; },
                  "row 0 (id 1007, levelID 1), field \"hurt\": -3 must be from 1 to 100000000"},
        // Numbers that would build without end or overflow the arithmetic on them.
        RangeCase{"PlayerHitPointsBeyondTheHearts", kPlayers, [](Json& j) { j["playerConfigs"][0]["HP"] = 2147483647; },
                  "AllPlayerConfig.json: row 0 (ID 101), field \"HP\": 2147483647 is above the most the game takes, "
                  "1000 (a heart each)"},
        RangeCase{"AttackOfZero", kWeapons, [](Json& j) { j["weaponConfigs"][0]["attack"] = 0; },
                  "row 0 (id 1007), field \"attack\": 0 must be from 1 to 100000000"},
        RangeCase{"LevelHurtOfZero", kWeaponLevels, [](Json& j) { j["weaponLevelConfigs"][0]["hurt"] = 0; },
                  "row 0 (id 1007, levelID 1), field \"hurt\": 0 must be from 1"},
        RangeCase{"LevelHurtBeyondTheHeadShotDouble", kWeaponLevels,
                  [](Json& j) { j["weaponLevelConfigs"][0]["hurt"] = 2147483647; },
                  "row 0 (id 1007, levelID 1), field \"hurt\": 2147483647 must be from 1 to 100000000"},
        RangeCase{"PowerLevelAtTheEdgeOf32Bits", kWeapons, [](Json& j) { j["weaponConfigs"][0]["powerLevel"] = 2147483647; },
                  "row 0 (id 1007), field \"powerLevel\": 2147483647 must be from 1 to 1000"},
        RangeCase{"PowerLevelOfZero", kWeapons, [](Json& j) { j["weaponConfigs"][0]["powerLevel"] = 0; },
                  "row 0 (id 1007), field \"powerLevel\": 0 must be from 1 to 1000"},
        RangeCase{"PowerLevelAtTheBottomOf32Bits", kWeapons,
                  [](Json& j) { j["weaponConfigs"][0]["powerLevel"] = -2147483648LL; },
                  "field \"powerLevel\": -2147483648 must be from 1 to 1000"},
        RangeCase{"LevelIDBeyondTheUpgrades", kWeaponLevels,
                  [](Json& j) { j["weaponLevelConfigs"][1]["levelID"] = 2147483647; },
                  "field \"levelID\": 2147483647 must be from 1 to 1000", true},
        RangeCase{"ZombieIdTwice", kZombies, [](Json& j) { Zombie(j, 1)["id"] = 101; },
                  "AllZombieConfig: row 1 (id 101, quality 2): id repeats row 0"},
        RangeCase{"ReloadAtALevelOfZero", kWeaponLevels,
                  [](Json& j) { j["weaponLevelConfigs"][0]["replaceBulletClipTime"] = -1; },
                  "row 0 (id 1007, levelID 1), field \"replaceBulletClipTime\": -1 must be above 0"},
        RangeCase{"NegativeUpgradePrice", kWeaponLevels,
                  [](Json& j) { j["weaponLevelConfigs"][0]["consumptionCoins"] = -100; },
                  "row 0 (id 1007, levelID 1), field \"consumptionCoins\": -100 must be 0 or more"},
        RangeCase{"NegativeHeadShotPay", kLevels, [](Json& j) { j["levelInfos"][0]["headshotCoin"] = -5; },
                  "row 0 (id 1001, level 1), field \"headshotCoin\": -5 must be 0 or more"},
        RangeCase{"NegativeLevelPay", kLevels, [](Json& j) { j["levelInfos"][0]["levelCoin"] = -500; },
                  "field \"levelCoin\": -500 must be 0 or more"},
        RangeCase{"NegativeOfflinePay", kLevels, [](Json& j) { j["levelInfos"][0]["unitCoin"] = -1; },
                  "field \"unitCoin\": -1 must be 0 or more"},
        RangeCase{"NegativePlayerLevelPrice", kPlayers, [](Json& j) { j["playerConfigs"][0]["consumptionCoins"] = -1; },
                  "AllPlayerConfig.json: row 0 (ID 101), field \"consumptionCoins\": -1 must be 0 or more"},
        // Integers that 32 bits cannot hold are not wrapped.
        RangeCase{"IntegerBeyond32Bits", kLevels, [](Json& j) { j["levelInfos"][0]["levelCoin"] = 4294967296; },
                  "LevelConfig/AllLevelConfig.json: row 0 (id 1001, level 1), field \"levelCoin\": 4294967296 is out "
                  "of range"},
        RangeCase{"FloatBeyondSinglePrecision", kZombies, [](Json& j) { Zombie(j, 0)["scale"] = 1e300; },
                  "AllZombieConfig.json: row 0 (id 101, quality 1), field \"scale\": 1e+300 is out of range"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Calls the check directly on tables in memory, with no files or LoadAll, because the list of
// models comes from the caller. It returns one message per problem, and an empty list means that
// all is well.
TEST(TableModels, EveryModelNamesATemplateOfTheScene) {
    test::TableSet tables = test::SmallTables();
    // Stands in for the templates of a scene: models 1 to 16 exist, anything else does not.
    std::vector<int> models;
    for (int kind = 1; kind <= 16; ++kind) models.push_back(kind);
    // The untouched tables must pass first, so that the message further down can only come from
    // the change made in between.
    EXPECT_TRUE(CheckZombieModels(tables.zombies, models).empty());
    // Model 5 is in the list and 40 is not, so a check that stops at the first model, or blames
    // the whole row, would be caught.
    tables.zombies.zombieConfigs[4].zombieModeid = {5, 40};
    // ElementsAre wants exactly this one message, so a complaint about model 5 or another row
    // fails too. The message names the text field zombieModeString, although the test sets the
    // parsed list zombieModeid.
    EXPECT_THAT(CheckZombieModels(tables.zombies, models),
                ::testing::ElementsAre("AllZombieConfig.json: row 4 (id 105, quality 5), field \"zombieModeString\": "
                                       "model 40 has no template in the scene"));
}

}  // namespace
}  // namespace zp
