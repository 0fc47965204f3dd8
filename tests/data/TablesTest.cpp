// Lookups and operations of the configuration records.

#include <gtest/gtest.h>

#include "data/LevelConfig.h"
#include "data/LevelPropExplodeRate.h"
#include "data/TryWeaponRelevance.h"
#include "data/WeaponConfig.h"
#include "data/WeaponImage.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonRecord.h"

namespace zp {
namespace {

// The log is shared between tests, so it is cleared first; checks that a line is absent, or that
// the log is empty, would otherwise see lines left by earlier tests.
class Tables : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
};

LevelInfo Level(int id, int level) {
    LevelInfo info;
    info.id = id;
    info.level = level;
    return info;
}

// The last match wins here, so id 2002 is found and not 1002. GetWeaponRelevance and
// GetWeaponConfig take the first match instead, so the lookups can't be merged into one search
// unchanged.
TEST_F(Tables, GetLevelInfoTakesTheLaterOfTwoRowsWithTheSameLevel) {
    AllLevelConfig table;
    table.levelInfos = {Level(1001, 1), Level(1002, 2), Level(2002, 2)};
    const LevelInfo* info = table.GetLevelInfo(2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, 2002);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Get Level Is Null"));
}

// A miss gives null and an error line whose text is compared, so rewording the line breaks this
// test.
TEST_F(Tables, GetLevelInfoWithoutMatchLogsAnError) {
    AllLevelConfig table;
    table.levelInfos = {Level(1001, 1)};
    EXPECT_EQ(table.GetLevelInfo(7), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Get Level Is Null"));
}

TEST_F(Tables, CountTotalSumsTheWaves) {
    LevelInfo info;
    EXPECT_EQ(info.CountTotal(), 0);
    info.counts = {5, 7, 10};
    EXPECT_EQ(info.CountTotal(), 22);
}

// The constructor takes the level number and leaves the list empty, which sums to 0. The three
// rates give 0.05 + 0.10 + 0.25 = 0.40, compared with a tolerance because floats round.
TEST_F(Tables, GetMaxExplodeRateSumsTheRates) {
    LevelPropExplodeRate table(4);
    EXPECT_EQ(table.level, 4);
    EXPECT_TRUE(table.propExplodeRate.empty());
    EXPECT_FLOAT_EQ(table.GetMaxExplodeRate(), 0.0f);
    table.propExplodeRate = {PropExplodeRate(101, 0.05f), PropExplodeRate(102, 0.10f), PropExplodeRate(107, 0.25f)};
    EXPECT_FLOAT_EQ(table.GetMaxExplodeRate(), 0.40f);
}

TEST_F(Tables, GetWeaponRelevanceTakesTheFirstRow) {
    AllTryWeaponRelevance table;
    table.tryWeaponRelevances = {{1007, 5, 1008}, {1007, 9, 1009}};
    const TryWeaponRelevance* relevance = table.GetWeaponRelevance(1007);
    ASSERT_NE(relevance, nullptr);
    EXPECT_EQ(relevance->maxLevel, 5);
    EXPECT_EQ(relevance->nextID, 1008);
    EXPECT_FALSE(Log::Contains(LogLevel::Debug, "TryWeaponRelevance return null"));
}

// This miss is logged at Debug level, unlike the Error line for a missing game level.
TEST_F(Tables, GetWeaponRelevanceWithoutMatchLogsADebugLine) {
    AllTryWeaponRelevance table;
    table.tryWeaponRelevances = {{1007, 5, 1008}};
    EXPECT_EQ(table.GetWeaponRelevance(1014), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "TryWeaponRelevance return null"));
}

WeaponConfig Weapon(int id, int powerLevel) {
    WeaponConfig weapon;
    weapon.id = id;
    weapon.powerLevel = powerLevel;
    return weapon;
}

TEST_F(Tables, GetWeaponConfigTakesTheEarlierOfTwoRowsWithTheSameId) {
    AllWeaponConfig table;
    table.weaponConfigs = {Weapon(1001, 1), Weapon(1007, 3), Weapon(1007, 8)};
    // The const reference selects the const overload; calls on the plain table use the other one,
    // so both are covered.
    const AllWeaponConfig& constTable = table;
    ASSERT_NE(constTable.GetWeaponConfig(1007), nullptr);
    EXPECT_EQ(constTable.GetWeaponConfig(1007)->powerLevel, 3);
    EXPECT_EQ(table.GetWeaponConfig(1014), nullptr);
    // A weapon that is not found leaves no log line, unlike a missing level or relevance row.
    EXPECT_TRUE(Log::Lines().empty());
}

// The non-const lookup returns a pointer into the vector, so raising powerLevel from 1 to 2 shows
// in the table. Such a pointer holds only until the vector reallocates.
TEST_F(Tables, GetWeaponConfigHandsOutTheRowItselfForUpgrades) {
    AllWeaponConfig table;
    table.weaponConfigs = {Weapon(1007, 1)};
    WeaponConfig* weapon = table.GetWeaponConfig(1007);
    ASSERT_NE(weapon, nullptr);
    weapon->powerLevel += 1;
    EXPECT_EQ(table.weaponConfigs[0].powerLevel, 2);
}

// The fields get distinct values, so two keys mixed up in one direction of the conversion would
// show.
TEST_F(Tables, WeaponTableRoundTripsThroughJson) {
    AllWeaponConfig table;
    WeaponConfig weapon = Weapon(1005, 4);
    weapon.weaponType = WeaponType::MeleeAttackGroup;
    weapon.name = "Flamethrower";
    weapon.attack = 6;
    weapon.attackSpeed = 100;
    weapon.bulletCount = 60;
    weapon.reloadButtletTime = 2500;
    weapon.recoveryTime = 0.35f;
    weapon.unlockLevel = 18;
    weapon.upLevelCoins = 1290;
    table.weaponConfigs = {weapon};

    Json json = table;
    // The kind is stored as its number, so renumbering the enum would change the meaning of
    // existing files.
    EXPECT_EQ(json["weaponConfigs"][0]["weaponType"], 1);
    EXPECT_EQ(json["weaponConfigs"][0]["upLevelCoins"], 1290);
    AllWeaponConfig back = json.get<AllWeaponConfig>();
    ASSERT_EQ(back.weaponConfigs.size(), 1u);
    const WeaponConfig& read = back.weaponConfigs[0];
    EXPECT_EQ(read.id, 1005);
    EXPECT_EQ(read.weaponType, WeaponType::MeleeAttackGroup);
    EXPECT_EQ(read.name, "Flamethrower");
    EXPECT_EQ(read.attack, 6);
    EXPECT_FLOAT_EQ(read.attackSpeed, 100);
    EXPECT_EQ(read.bulletCount, 60);
    EXPECT_FLOAT_EQ(read.reloadButtletTime, 2500);
    EXPECT_FLOAT_EQ(read.recoveryTime, 0.35f);
    EXPECT_EQ(read.unlockLevel, 18);
    EXPECT_EQ(read.powerLevel, 4);
    EXPECT_EQ(read.upLevelCoins, 1290);
}

TEST_F(Tables, GetWeaponLevelConfigTakesTheLastMatchingRow) {
    AllWeaponLevelConfig table;
    // Rows 1 and 3 both hold weapon 1007 at level 2; the later one wins, giving hurt 14 instead of
    // 12.
    table.weaponLevelConfigs = {{1007, 1, 10, 30, 1500, 200},
                                {1007, 2, 12, 31, 1450, 300},
                                {1008, 2, 15, 35, 1500, 500},
                                {1007, 2, 14, 32, 1400, 350}};
    const WeaponLevelConfig* row = table.GetWeaponLevelConfig(1007, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->hurt, 14);
    // Both parts of the key must match: weapon 1008 exists at level 2 but not at level 1.
    EXPECT_EQ(table.GetWeaponLevelConfig(1008, 2)->hurt, 15);
    EXPECT_EQ(table.GetWeaponLevelConfig(1008, 1), nullptr);
    EXPECT_EQ(table.GetWeaponLevelConfig(1007, 3), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(Tables, GetZombieTakesTheLastRowOfTheKind) {
    AllZombieConfig table;
    // The second argument is the kind being looked up. Rows 0 and 2 are both kind 1, so the answer
    // is id 201 with model 17.
    table.zombieConfigs = {ZombieConfig(101, 1, 40, 1.5f, 1, 1.0f, {1}), ZombieConfig(103, 3, 160, 1.0f, 2, 1.4f, {3}),
                           ZombieConfig(201, 1, 55, 1.5f, 1, 1.0f, {17})};
    const ZombieConfig* zombie = table.GetZombie(1);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->id, 201);
    EXPECT_EQ(zombie->zombieModeid, std::vector<int>{17});
    EXPECT_EQ(table.GetZombie(5), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(Tables, ZombieConfigConstructorsFillTheRecord) {
    ZombieConfig blank;
    EXPECT_EQ(blank.quality, 0);
    EXPECT_TRUE(blank.zombieModeid.empty());

    // The constructor stores what it is given: a moveSpeed of 0 is kept, and the models stay in
    // the order 1, 3, 2.
    ZombieConfig guide(102, 2, 20, 0, 1, 0.8f, {1, 3, 2});
    EXPECT_EQ(guide.id, 102);
    EXPECT_EQ(guide.quality, 2);
    EXPECT_EQ(guide.HP, 20);
    EXPECT_FLOAT_EQ(guide.moveSpeed, 0);
    EXPECT_EQ(guide.hurt, 1);
    EXPECT_FLOAT_EQ(guide.scale, 0.8f);
    EXPECT_EQ(guide.zombieModeid, (std::vector<int>{1, 3, 2}));
}

// Parsing adds to {1, 2} instead of replacing it, so a second call on the same record would list
// the parsed models twice.
TEST_F(Tables, InitZombieModeIDAppendsToTheExistingList) {
    ZombieConfig zombie(101, 1, 40, 1.5f, 1, 1.0f, {1, 2});
    zombie.zombieModeString = "3,5,7";
    EXPECT_TRUE(zombie.InitZombieModeID());
    EXPECT_EQ(zombie.zombieModeid, (std::vector<int>{1, 2, 3, 5, 7}));
}

// The valid 3 before the bad piece is not kept either: malformed text leaves the list as it was.
TEST_F(Tables, InitZombieModeIDRefusesMalformedText) {
    ZombieConfig zombie;
    zombie.zombieModeString = "3,x";
    EXPECT_FALSE(zombie.InitZombieModeID());
    EXPECT_TRUE(zombie.zombieModeid.empty());
}

TEST_F(Tables, GetSpriteMatchesIdDigitsThenSuffix) {
    AllWeaponImage images;
    // 10071_UI also starts with 1007 and comes later, so a lookup by leading digits that keeps the
    // last match would pick it. The whole name has to match.
    images.sprites = {{"1007_z"}, {"1007_UI"}, {"10071_UI"}, {"1008_UI"}};
    const Sprite* icon = images.GetSprite(1007, "_UI");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "1007_UI");
    const Sprite* big = images.GetSprite(1007, "_z");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->name, "1007_z");
    EXPECT_EQ(images.GetSprite(1014, "_UI"), nullptr);
    EXPECT_EQ(images.GetSprite(1007, ""), nullptr);
}

// There is no fallback: a missing _UI picture gives null even though the weapon has a _z one.
TEST_F(Tables, GetSpriteNeverAnswersTheUIPictureWithTheLargeOne) {
    AllWeaponImage images;
    images.sprites = {{"1007_z"}};
    EXPECT_EQ(images.GetSprite(1007, "_UI"), nullptr);
}

TEST_F(Tables, GetSpriteTakesTheLastPictureOfTheName) {
    AllWeaponImage images;
    images.sprites = {{"1007_UI"}, {"1007_z"}, {"1007_UI"}};
    // The names are equal, so the address is compared to tell index 2 from index 0.
    EXPECT_EQ(images.GetSprite(1007, "_UI"), &images.sprites[2]);
}

}  // namespace
}  // namespace zp
