/*
 * Checks how a zombie kind is drawn by weight, on small tables the tests write themselves. Write
 * puts a JSON file into a temporary folder, points the shared ResourceManager root at it and only
 * then creates the WeightRand component, so a fixture test calls Write before it touches rand. The
 * draws are compared with shares worked out by hand, and the intervals behind them are checked one
 * by one. TearDown puts the root back, because it outlives the fixture.
 */
#include "data/WeightRand.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/ResourceManager.h"
#include "data/ZombieWeight.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace zp {
namespace {

namespace fs = std::filesystem;

// A resources folder holding only a zombie mix: level id 7, one wave per case.
class WeightRandTest : public ::testing::Test {
protected:
    struct Wave {
        const char* weights;
        const char* kinds;
    };

    void Write(const std::vector<Wave>& waves) {
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        std::random_device rd;
        dir = fs::temp_directory_path() / ("zpost-weights-" + std::to_string(rd()));
        fs::create_directories(dir);
        nlohmann::json rows = nlohmann::json::array();
        for (const Wave& w : waves) {
            rows.push_back({{"weightText", w.weights}, {"zombieModeIDText", w.kinds}, {"zombieTypeString", "0"}});
        }
        // The extra pair of braces makes weightConfigs an array holding one level object.
        nlohmann::json table = {{"weightConfigs", {{{"id", 7}, {"levelNumber", 7}, {"zombieWeights", rows}}}}};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it.
        std::ofstream(dir / "AllZombieWeight.json") << table.dump();
        ResourceManager::SetRoot(dir);
        rand = scene.CreateObject("WeightRand")->AddComponent<WeightRand>();
    }

    void TearDown() override {
        ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Reseeds on each call, so a wave's result does not depend on the waves drawn before it. Each
    // draw adds 1/draws, which makes the values shares that sum to about 1.
    std::map<int, double> Frequencies(int wave, int draws) {
        Random::Seed(12345);
        std::map<int, double> counts;
        for (int i = 0; i < draws; ++i) counts[rand->GetRandIndex(7, wave)] += 1.0 / draws;
        return counts;
    }

    fs::path dir;
    Scene scene;
    WeightRand* rand = nullptr;
};

TEST_F(WeightRandTest, DrawFrequenciesFollowTheIntervalRule) {
    struct Case {
        Wave wave;
        std::map<int, double> expected;
    };
    // The first interval starts at 0 and so holds one value more than its weight, while the draw
    // stays below the sum S, which costs the last one a value. For 10,20,30 the draw is 0 to 59:
    // 11 values fall in [0, 10], 20 in [11, 30] and 29 in [31, 60]. For 1,1,1,1 it is 0 to 3, so
    // kind 4 at [4, 4] never comes.
    const std::vector<Case> cases = {
        {{"10,20,30", "1,2,3"}, {{1, 11.0 / 60}, {2, 20.0 / 60}, {3, 29.0 / 60}}},
        {{"0,5", "4,6"}, {{4, 1.0 / 5}, {6, 4.0 / 5}}},
        {{"5,1", "8,9"}, {{8, 1.0}}},  // the last interval [6, 6] is never drawn
        {{"7", "3"}, {{3, 1.0}}},
        {{"0,0,0", "2,4,6"}, {{2, 1.0}}},  // S = 0: the draw is 0, inside [0, 0]
        {{"1,1,1,1", "1,2,3,4"}, {{1, 0.5}, {2, 0.25}, {3, 0.25}}},
    };
    std::vector<Wave> waves;
    for (const Case& c : cases) waves.push_back(c.wave);
    Write(waves);
    for (std::size_t w = 0; w < cases.size(); ++w) {
        std::map<int, double> seen = Frequencies(static_cast<int>(w), 100000);
        for (const auto& [kind, chance] : cases[w].expected) {
            // With 100000 draws the standard deviation of a share is below 0.002, so 0.01 leaves
            // ample room.
            EXPECT_NEAR(seen[kind], chance, 0.01) << "wave " << w << " kind " << kind;
        }
        double unexpected = 0;
        for (const auto& [kind, share] : seen) {
            if (!cases[w].expected.count(kind)) unexpected += share;
        }
        EXPECT_EQ(unexpected, 0.0) << "wave " << w;
        EXPECT_TRUE(rand->weights.empty());
        EXPECT_TRUE(rand->intervals.empty());
    }
}

TEST_F(WeightRandTest, IntervalsOfThreeCandidates) {
    Write({{"10,20,30", "1,2,3"}});
    // GetInterval works on the weights member, which is filled by hand here because GetRandIndex
    // leaves both lists empty when it returns.
    rand->weights = rand->GetWeightIndices(7, 0);
    rand->GetInterval();
    ASSERT_EQ(rand->intervals.size(), 3u);
    EXPECT_EQ(rand->intervals[0].min, 0);
    EXPECT_EQ(rand->intervals[0].max, 10);
    EXPECT_EQ(rand->intervals[1].min, 11);
    EXPECT_EQ(rand->intervals[1].max, 30);
    EXPECT_EQ(rand->intervals[2].min, 31);
    EXPECT_EQ(rand->intervals[2].max, 60);
    EXPECT_EQ(rand->GetSum(), 60);
    // The end of interval 1 is the running sum 10 + 20.
    EXPECT_EQ(rand->GetTervalEnd(1), 30);
}

TEST_F(WeightRandTest, MissingLevelOrWaveYieldsAnEmptyMixAndKindZero) {
    Write({{"10", "1"}});
    EXPECT_TRUE(rand->GetWeightConfig(99).zombieWeights.empty());
    EXPECT_EQ(rand->GetWeightConfig(7).zombieWeights.size(), 1u);
    EXPECT_EQ(rand->GetRandIndex(99, 0), 0);
    // Level 7 exists but has only wave 0, so wave 5 is past its end.
    EXPECT_EQ(rand->GetRandIndex(7, 5), 0);
}

TEST(WeightRandParsing, FixedKindsSkipZeros) {
    ZombieWeight w;
    w.zombieTypeString = "0,12,0,16";
    EXPECT_TRUE(w.InitFixationZombieType());
    EXPECT_EQ(w.zombieTypeID, (std::vector<int>{12, 16}));
    w.zombieModeIDText = "3,5";
    w.zombieModeID = {1};
    EXPECT_TRUE(w.InitZombieModeID());
    EXPECT_EQ(w.zombieModeID, (std::vector<int>{1, 3, 5}));  // appends
}

}  // namespace
}  // namespace zp
