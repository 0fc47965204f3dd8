#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "support/DrivenGame.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

struct LevelRun {
    int first;
    int last;
    std::uint64_t seed;
};

// A level run with every help (the player table's top level refilled every
// physics step, the strongest rifle, shooting only), as scripts/level-run.sh
// plays levels 1 to 80: each level is won, and on the way the bot's kind
// watch finds no zombie standing idle past its kind's times, none walking
// slower than its speed, no sprinter that does not run. The ranges meet the
// special kinds: the coin zombie, the brute, the teleporter and the thrower
// (4 to 8), the three auras with the healer, the shield carrier, the
// sprinter and the burning kind (21 to 24, 27), the splitter (31).
class BotLevelRun : public ::testing::TestWithParam<LevelRun> {};

TEST_P(BotLevelRun, EveryLevelIsWonAndEveryZombieKeepsItsKindsRules) {
    const LevelRun c = GetParam();
    testing::TempSave folder;
    Options options = testing::HeadlessOptions((folder.dir() / "levels.db").string());
    options.seed = c.seed;
    std::ostringstream out;
    testing::DrivenGame run(options, out);
    ASSERT_TRUE(run) << run.error;
    std::string error;
    Bot bot(run.game(), run.driver(), out);
    Bot::Plan plan{0, c.last};
    plan.fromLevel = c.first;
    plan.fullHP = true;
    plan.bestRifle = true;
    plan.shootOnly = true;
    const int code = bot.Run(plan, error);
    run.Stop();
    ASSERT_EQ(code, 0) << error;
    std::vector<int> won;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line);
        if (j.value("bot", "") != "battle") continue;
        EXPECT_EQ(j["result"], "won") << j.dump();
        if (j["result"] == "won") won.push_back(j["level"].get<int>());
    }
    std::vector<int> expected;
    for (int level = c.first; level <= c.last; ++level) expected.push_back(level);
    EXPECT_EQ(won, expected);
}

INSTANTIATE_TEST_SUITE_P(SpecialKinds, BotLevelRun,
                         ::testing::Values(LevelRun{4, 8, 5}, LevelRun{21, 24, 5}, LevelRun{27, 27, 9},
                                           LevelRun{31, 31, 9}));

}  // namespace
}  // namespace zp
