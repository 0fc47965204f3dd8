#include "waves/ZombiesAhead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/LevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"

namespace zp {
namespace {

AllZombieConfig Zombies() {
    AllZombieConfig all;
    all.zombieConfigs = {ZombieConfig(101, 1, 40, 1.5f, 1, 1.0f, {1, 17, 18}),
                         ZombieConfig(102, 2, 60, 1.5f, 1, 1.0f, {2, 19}),
                         ZombieConfig(107, 7, 80, 1.0f, 1, 1.0f, {7}),
                         ZombieConfig(112, 12, 90, 1.0f, 1, 1.0f, {12})};
    return all;
}

ZombieWeight Wave(std::vector<int> kinds, std::vector<int> weights, std::vector<int> fixed = {}) {
    ZombieWeight wave;
    wave.zombieModeID = std::move(kinds);
    wave.weight = std::move(weights);
    wave.zombieTypeID = std::move(fixed);
    return wave;
}

// Copies of each model: the expected share, two standard deviations more and one.
std::size_t Margin(double expected) {
    return static_cast<std::size_t>(std::ceil(expected + 2.0 * std::sqrt(expected))) + 1;
}

// The copies a battle makes at its start follow its waves: each wave's
// drawn zombies shared by the mix's weights and split over a kind's models,
// its fixed kinds one each, the largest wave deciding; a splitter's halves
// two for each splitter copy; a kind the level never spawns gets none.
TEST(ZombiesAhead, CopiesFollowTheLargestWavesShareOfEachKind) {
    LevelInfo level;
    level.counts = {6, 12, 4};
    WeightConfig mix;
    mix.zombieWeights = {Wave({1}, {99}), Wave({1, 2}, {50, 50}, {7, 12}), Wave({2}, {99})};
    const ZombiesAhead ahead = ZombiesAhead::For(level, mix, Zombies());

    // Wave 2 draws 10: kind 1 about 5 over three models, kind 2 about 5 over two.
    EXPECT_EQ(ahead.PerModel(1), std::max(Margin(6.0 / 3.0), Margin(10 * 0.5 / 3.0)));
    EXPECT_EQ(ahead.PerModel(2), Margin(10 * 0.5 / 2.0));
    EXPECT_EQ(ahead.PerModel(7), Margin(1.0));
    EXPECT_EQ(ahead.PerModel(12), Margin(1.0));
    EXPECT_EQ(ahead.splitHalves, 2 * Margin(1.0));
    EXPECT_EQ(ahead.PerModel(4), 0u);
    ASSERT_EQ(ahead.kinds.size(), 4u);
    EXPECT_EQ(ahead.kinds.front().quality, 1) << "in quality order";
}

// Waves past the mix's list draw nothing the mix can tell: only fixed kinds
// count, and a level with no waves asks for nothing.
TEST(ZombiesAhead, AWaveWithoutAMixAndALevelWithoutWavesAskForNothing) {
    LevelInfo level;
    WeightConfig mix;
    EXPECT_TRUE(ZombiesAhead::For(level, mix, Zombies()).kinds.empty());
    level.counts = {5};
    const ZombiesAhead ahead = ZombiesAhead::For(level, mix, Zombies());
    EXPECT_TRUE(ahead.kinds.empty());
    EXPECT_EQ(ahead.splitHalves, 0u);
}

}  // namespace
}  // namespace zp
