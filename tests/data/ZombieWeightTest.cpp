// The text forms of the zombie mixes and their parsing.

#include <gtest/gtest.h>

#include "data/ListText.h"
#include "data/ZombieWeight.h"

namespace zp {
namespace {

// Zeros are dropped wherever they stand, and the kinds left keep their order.
TEST(ZombieWeight, InitFixationZombieTypeSkipsZeros) {
    ZombieWeight wave;
    wave.zombieTypeString = "0,12,0,16";
    EXPECT_TRUE(wave.InitFixationZombieType());
    EXPECT_EQ(wave.zombieTypeID, (std::vector<int>{12, 16}));
}

// A lone 0 is well formed, so parsing succeeds and yields an empty list; an empty text would be
// malformed instead.
TEST(ZombieWeight, FixedKindTextZeroMeansNone) {
    ZombieWeight wave;
    wave.zombieTypeString = "0";
    EXPECT_TRUE(wave.InitFixationZombieType());
    EXPECT_TRUE(wave.zombieTypeID.empty());
}

// Weights and kinds are matched by position, so a zero weight has to stay: dropping it from 0,5,30
// would hand weight 5 to kind 1 instead of kind 3.
TEST(ZombieWeight, InitWeightAndInitZombieModeIDKeepZerosAndOrder) {
    ZombieWeight wave;
    wave.weightText = "0,5,30";
    wave.zombieModeIDText = "1,3,2";
    EXPECT_TRUE(wave.InitWeight());
    EXPECT_TRUE(wave.InitZombieModeID());
    EXPECT_EQ(wave.weight, (std::vector<int>{0, 5, 30}));
    EXPECT_EQ(wave.zombieModeID, (std::vector<int>{1, 3, 2}));
}

// None of the three parsers clears its list first, so parsing the same object twice would double
// its entries.
TEST(ZombieWeight, ParsingAppendsToExistingLists) {
    ZombieWeight wave;
    wave.weight = {7};
    wave.zombieModeID = {4};
    wave.zombieTypeID = {13};
    wave.weightText = "1,2";
    wave.zombieModeIDText = "6";
    wave.zombieTypeString = "12";
    wave.InitWeight();
    wave.InitZombieModeID();
    wave.InitFixationZombieType();
    EXPECT_EQ(wave.weight, (std::vector<int>{7, 1, 2}));
    EXPECT_EQ(wave.zombieModeID, (std::vector<int>{4, 6}));
    EXPECT_EQ(wave.zombieTypeID, (std::vector<int>{13, 12}));
}

// The 10 parses, but the bad second item rejects the whole text. Nothing is appended, so a caller
// never sees half a list.
TEST(ZombieWeight, MalformedTextLeavesTheListAlone) {
    ZombieWeight wave;
    wave.weight = {9};
    wave.weightText = "10,twenty";
    EXPECT_FALSE(wave.InitWeight());
    EXPECT_EQ(wave.weight, std::vector<int>{9});
}

// One text and its expected outcome; values is compared only when wellFormed is true.
struct ListCase {
    const char* text;
    bool wellFormed;
    std::vector<int> values;
};

class ListTextCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListTextCases, Parses) {
    const ListCase& c = GetParam();
    std::optional<std::vector<int>> values = ParseListText(c.text);
    // Has to be an ASSERT: a malformed text that parsed would otherwise go on to be compared with
    // the empty placeholder list.
    ASSERT_EQ(values.has_value(), c.wellFormed) << c.text;
    if (values) {
        EXPECT_EQ(*values, c.values) << c.text;
    }
}

// Spaces around a number are allowed, but not in place of a comma, and one sign at most may lead
// it. Empty items fail at the start, middle and end alike. 2147483647 is the largest 32-bit int,
// and one more is rejected rather than wrapped.
INSTANTIATE_TEST_SUITE_P(ZombieWeight, ListTextCases,
                         ::testing::Values(ListCase{"7", true, {7}}, ListCase{"3,5,7", true, {3, 5, 7}},
                                           ListCase{" 3, 5 ,7 ", true, {3, 5, 7}}, ListCase{"-1,+2", true, {-1, 2}},
                                           ListCase{"2147483647", true, {2147483647}},
                                           ListCase{"", false, {}}, ListCase{"3,,5", false, {}},
                                           ListCase{"3,", false, {}}, ListCase{",3", false, {}},
                                           ListCase{"3;5", false, {}}, ListCase{"1.5", false, {}},
                                           ListCase{"0x10", false, {}}, ListCase{"+-3", false, {}},
                                           ListCase{"2147483648", false, {}}, ListCase{"3 5", false, {}}));

}  // namespace
}  // namespace zp
