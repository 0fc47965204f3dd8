// The cross-table rules, each broken once in an otherwise sound small set.

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/TableFixtures.h"

namespace zp {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::TableSet;
using test::Wave;

// The baseline for the broken cases: each expects exactly one message, which works only while the
// undamaged set yields none.
TEST(TablesValidator, SmallTablesPass) { EXPECT_THAT(test::SmallTables().Validate(), ::testing::IsEmpty()); }

struct BrokenCase {
    const char* rule;
    // Works on the structs after parsing, so cases replace a whole wave through Wave, which parses
    // again, or edit the parsed lists directly.
    std::function<void(TableSet&)> damage;
    const char* expected;  // the whole message
};

class TablesValidatorCases : public ::testing::TestWithParam<BrokenCase> {};

// ElementsAre with one string demands that this be the sole message, so the damage must not trip a
// second rule. That is why several cases below also adjust a related table.
TEST_P(TablesValidatorCases, NameTheRuleAndRow) {
    TableSet tables = test::SmallTables();
    GetParam().damage(tables);
    EXPECT_THAT(tables.Validate(), ElementsAre(GetParam().expected));
}

// This helper and the next return references into vectors. A push_back on the same vector may move
// its rows, so the cases index again afterwards instead of keeping a reference.
LevelInfo& Level(TableSet& t) { return t.levels.levelInfos[0]; }
ZombieWeight& MixWave(TableSet& t, std::size_t w) { return t.weights.weightConfigs[0].zombieWeights[w]; }

// Indexes follow the small set: zombie row 8 is kind 9, which no wave uses, so erasing it is
// reported once; sprite 1 is 1007_z; an added weapon level row becomes row 8. The least weight
// depends on the position: in "5,1" the last candidate needs 2, while in "5,0,4" the middle one
// needs 1. Five fixed kinds exceed wave 1's 4 zombies, and that list avoids kind 5, which has a
// rule of its own. An empty prop list is refused from level 4 on, so the one for level 1 passes.
INSTANTIATE_TEST_SUITE_P(
    TablesValidator, TablesValidatorCases,
    ::testing::Values(
        BrokenCase{"LevelNumbersStartAtOne",
                   [](TableSet& t) {
                       Level(t).level = 2;
                       // Moves the drop table along with the level, since a level without one is a
                       // separate complaint.
                       t.props.levelPropExplodeRates[0].level = 2;
                   },
                   "AllLevelConfig: no row for level 1: levels must run from 1 to 2 without gaps"},
        BrokenCase{"LevelNumbersRepeat",
                   [](TableSet& t) {
                       // Copies the first row, so both rows have level 1. Passing an element of
                       // the same vector to push_back is allowed by the standard library.
                       t.levels.levelInfos.push_back(Level(t));
                       t.levels.levelInfos[1].id = 2001;
                       // Wave mixes are found by level id, so the copy with id 2001 needs a mix of
                       // its own.
                       t.weights.weightConfigs.push_back(t.weights.weightConfigs[0]);
                       t.weights.weightConfigs[1].id = 2001;
                   },
                   "AllLevelConfig: row 1 (id 2001, level 1): level 1 repeats row 0"},
        BrokenCase{"LevelIdsRepeat",
                   [](TableSet& t) {
                       // The reverse of the case above: the copy keeps id 1001 and only its level
                       // number changes.
                       t.levels.levelInfos.push_back(Level(t));
                       t.levels.levelInfos[1].level = 2;
                       // Level 2 needs a drop table but no new mix, because both rows share id
                       // 1001.
                       t.props.levelPropExplodeRates.push_back(LevelPropExplodeRate(2));
                   },
                   "AllLevelConfig: row 1 (id 1001, level 2): id 1001 repeats row 0"},
        BrokenCase{"LevelWithoutWaves", [](TableSet& t) { Level(t).counts.clear(); },
                   "AllLevelConfig: row 0 (id 1001, level 1): the level has no waves"},
        BrokenCase{"EmptyWave", [](TableSet& t) { Level(t).counts[0] = 0; },
                   "AllLevelConfig: row 0 (id 1001, level 1): wave 0 has 0 zombies"},
        BrokenCase{"ProportionsAboveOne",
                   [](TableSet& t) {
                       // Each value alone is within bounds; the sum of 1.1 is what breaks the
                       // rule.
                       Level(t).firstProportion = 0.6f;
                       Level(t).secondProportion = 0.5f;
                   },
                   "AllLevelConfig: row 0 (id 1001, level 1): firstProportion 0.6 and secondProportion 0.5 must each "
                   "be 0 or more and add up to at most 1"},
        BrokenCase{"NoMixForALevel", [](TableSet& t) { t.weights.weightConfigs[0].id = 1; },
                   "AllZombieWeight: no row for level 1 (id 1001)"},
        BrokenCase{"MixWithTooFewWaves", [](TableSet& t) { t.weights.weightConfigs[0].zombieWeights.pop_back(); },
                   "AllZombieWeight: row 0 (id 1001): 1 wave entries, but level 1 has 2 waves"},
        BrokenCase{"MoreFixedKindsThanTheWave", [](TableSet& t) { MixWave(t, 1) = Wave("10,20", "1,2", "13,6,7,8,9"); },
                   "AllZombieWeight: row 0 (id 1001), wave 1: 5 fixed kinds, but wave 1 of level 1 has 4 zombies"},
        BrokenCase{"DrawsWithoutCandidates",
                   [](TableSet& t) {
                       // Wave 0 has 3 zombies and no fixed kinds, so all 3 are left to draw.
                       MixWave(t, 0).zombieModeID.clear();
                       // Emptied too, so that 0 weights match 0 kinds and the rule about unequal
                       // lists stays quiet.
                       MixWave(t, 0).weight.clear();
                   },
                   "AllZombieWeight: row 0 (id 1001), wave 0: 3 zombies to draw but no candidate kinds"},
        BrokenCase{"FewerWeightsThanKinds", [](TableSet& t) { MixWave(t, 0) = Wave("10", "1,2", "0"); },
                   "AllZombieWeight: row 0 (id 1001), wave 0: 1 weights for 2 candidate kinds"},
        BrokenCase{"LastCandidateNeverDrawn", [](TableSet& t) { MixWave(t, 0) = Wave("5,1", "1,2", "0"); },
                   "AllZombieWeight: row 0 (id 1001), wave 0: kind 2 is never drawn with weight 1 (needs 2 or more)"},
        BrokenCase{"MiddleCandidateNeverDrawn", [](TableSet& t) { MixWave(t, 0) = Wave("5,0,4", "1,2,3", "0"); },
                   "AllZombieWeight: row 0 (id 1001), wave 0: kind 2 is never drawn with weight 0 (needs 1 or more)"},
        BrokenCase{"KindWithoutZombie", [](TableSet& t) { MixWave(t, 0) = Wave("10,20", "1,17", "0"); },
                   "AllZombieWeight: row 0 (id 1001), wave 0: zombieModeIDText names kind 17, which has no row in "
                   "AllZombieConfig"},
        BrokenCase{"KindFiveUsed", [](TableSet& t) { MixWave(t, 1) = Wave("10,20", "1,2", "5"); },
                   "AllZombieWeight: row 0 (id 1001), wave 1: zombieTypeString uses kind 5, which has no zombie "
                   "template"},
        BrokenCase{"KindWithoutRow",
                   [](TableSet& t) { t.zombies.zombieConfigs.erase(t.zombies.zombieConfigs.begin() + 8); },
                   "AllZombieConfig: no row for kind 9"},
        BrokenCase{"KindWithoutModels", [](TableSet& t) { t.zombies.zombieConfigs[6].zombieModeid.clear(); },
                   "AllZombieConfig: row 6 (id 107, quality 7): lists no models"},
        BrokenCase{"ZombieWithoutHitPoints", [](TableSet& t) { t.zombies.zombieConfigs[0].HP = 0; },
                   "AllZombieConfig: row 0 (id 101, quality 1): HP must be above 0"},
        BrokenCase{"WeaponWithoutRelation",
                   [](TableSet& t) {
                       auto& rows = t.relevances.tryWeaponRelevances;
                       // Index 1 is the row for weapon 1014. Weapon 1007 still names 1014 as its
                       // next weapon, which stays valid because the weapon itself remains.
                       rows.erase(rows.begin() + 1);
                   },
                   "AllTryWeaponRelevance: no row for weapon 1014 (row 1 (id 1014) of AllWeaponConfig)"},
        BrokenCase{"RelationToAnUnknownWeapon", [](TableSet& t) { t.relevances.tryWeaponRelevances[2].nextID = 1999; },
                   "AllTryWeaponRelevance: row 2 (id 1001): nextID 1999 is not in AllWeaponConfig"},
        BrokenCase{"TryOutLevelWithoutRow", [](TableSet& t) { t.relevances.tryWeaponRelevances[0].maxLevel = 9; },
                   "AllTryWeaponRelevance: row 0 (id 1007): maxLevel 9 has no row in AllWeaponLevelConfig"},
        BrokenCase{"NoBullets", [](TableSet& t) { t.weapons.weaponConfigs[1].bulletCount = 0; },
                   "AllWeaponConfig: row 1 (id 1014): bulletCount must be above 0"},
        BrokenCase{"NoRecoveryTime", [](TableSet& t) { t.weapons.weaponConfigs[2].recoveryTime = 0; },
                   "AllWeaponConfig: row 2 (id 1001): recoveryTime must be above 0"},
        BrokenCase{"WeaponTypeZero", [](TableSet& t) { t.weapons.weaponConfigs[3].weaponType = WeaponType{}; },
                   "AllWeaponConfig: row 3 (id 1020): weaponType 0 is not a weapon kind (1 to 5)"},
        BrokenCase{"HandedOutWeaponOfTheWrongKind",
                   [](TableSet& t) { t.weapons.weaponConfigs[1].weaponType = WeaponType::Shoots; },
                   "AllWeaponConfig: weapon 1014, the tutorial's handgun, has weaponType 2 instead of 3"},
        BrokenCase{"NoNextLevelRow",
                   [](TableSet& t) {
                       auto& rows = t.weaponLevels.weaponLevelConfigs;
                       // With two rows per weapon, 1007 has indexes 0 and 1, 1014 has 2 and 3, and
                       // 1001 has 4 and 5, so this erases weapon 1001 at level 2.
                       rows.erase(rows.begin() + 5);
                       // maxLevel was 2 and would now point at the erased row, adding a second
                       // message.
                       t.relevances.tryWeaponRelevances[2].maxLevel = 1;
                   },
                   "AllWeaponLevelConfig: no row for weapon 1001 at level 2, the level after its starting level "
                   "(row 2 (id 1001) of AllWeaponConfig)"},
        BrokenCase{"LevelRowOfAnUnknownWeapon",
                   [](TableSet& t) { t.weaponLevels.weaponLevelConfigs.push_back({1999, 1, 10, 10, 1500, 100}); },
                   "AllWeaponLevelConfig: row 8 (id 1999, levelID 1): weapon 1999 is not in AllWeaponConfig"},
        BrokenCase{"MissingPicture",
                   [](TableSet& t) { t.images.sprites.erase(t.images.sprites.begin() + 1); },
                   "AllWeaponImage: no picture 1007_z for weapon 1007 (row 0 (id 1007) of AllWeaponConfig)"},
        BrokenCase{"NoPropTableForALevel", [](TableSet& t) { t.props.levelPropExplodeRates[0].level = 2; },
                   "AllLevelPropExplodeRate: no row for level 1"},
        BrokenCase{"DropRatesAboveOne",
                   [](TableSet& t) {
                       // Both ids are accepted as props and each rate is below 1, so only the sum
                       // 0.7 + 0.5 = 1.2 is refused.
                       t.props.levelPropExplodeRates[0].propExplodeRate = {PropExplodeRate(101, 0.7f),
                                                                           PropExplodeRate(102, 0.5f)};
                   },
                   "AllLevelPropExplodeRate: row 0 (level 1): the drop rates add up to 1.2, more than 1"},
        BrokenCase{"UnknownProp",
                   [](TableSet& t) { t.props.levelPropExplodeRates[0].propExplodeRate = {PropExplodeRate(106, 0.1f)}; },
                   "AllLevelPropExplodeRate: row 0 (level 1), prop 0: id 106 is not a prop"},
        BrokenCase{"NoPropsFromLevelFour",
                   [](TableSet& t) { t.props.levelPropExplodeRates.push_back(LevelPropExplodeRate(4)); },
                   "AllLevelPropExplodeRate: row 1 (level 4): no props, but from level 4 on a kill drops one until "
                   "the prop guide is done"},
        BrokenCase{"NoStartingPlayerLevel", [](TableSet& t) { t.players.playerConfigs[0].ID = 102; },
                   "AllPlayerConfig: no row for player level 101, the starting level"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.rule); });

TEST(TablesValidator, ANegativeThirdAreaIsCaughtInSinglePrecision) {
    TableSet tables = test::SmallTables();
    // 0.7 + 0.3 adds up to 1, and 0.7 x 3 + 0.3 x 3 still leaves the third
    // area a place count of 0, not less.
    Level(tables).firstProportion = 0.7f;
    // A sum of exactly 1 is still allowed. thirdProportion keeps its 0.30 and the set passes all
    // the same, so the rule weighs only the first two.
    Level(tables).secondProportion = 0.3f;
    EXPECT_THAT(tables.Validate(), ::testing::IsEmpty());
}

// Validation goes on after the first problem and collects the rest. Four weapons with two pictures
// each give 8 messages, and the missing player level 101 makes 9.
TEST(TablesValidator, ReportsEveryBrokenRule) {
    TableSet tables = test::SmallTables();
    tables.players.playerConfigs.clear();
    tables.images.sprites.clear();
    std::vector<std::string> problems = tables.Validate();
    EXPECT_EQ(problems.size(), 9u);  // eight pictures and the player level
    // The player table is reported after the pictures, so the order of the checks is tested as
    // well.
    EXPECT_THAT(problems.back(), HasSubstr("AllPlayerConfig"));
}

}  // namespace
}  // namespace zp
