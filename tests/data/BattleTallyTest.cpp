#include "data/BattleTally.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "data/Statistics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"
#include "support/TempSave.h"

namespace zp {
namespace {

constexpr std::int32_t kKind = 3;

// A zombie is told by its life number: the one the post kills is no kill,
// every other death is, whichever dies first. Each life here is of its own
// kind (kind = life), so the statistics tell which deaths counted.
TEST(BattleTally, TheLifeThePostEndsIsNoKill) {
    struct Step {
        bool post;  // reached the post, else died
        std::uint32_t life;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::int32_t> killed;  // the lives counted as kills
    };
    const Case cases[] = {
        {"a shot zombie", {{false, 5}}, {5}},
        {"the post's zombie", {{true, 5}, {false, 5}}, {}},
        {"another dies before the post's", {{true, 5}, {false, 6}, {false, 5}}, {6}},
        {"the post's, then a new life", {{true, 5}, {false, 5}, {false, 7}}, {7}},
        {"two at the post", {{true, 5}, {false, 5}, {true, 8}, {false, 8}}, {}},
    };
    for (const Case& c : cases) {
        testing::FreshRun run;  // statistics of this case alone
        testing::TempSave save;
        Scene battle;
        BattleTally* tally = battle.CreateObject("BattleTally")->AddComponent<BattleTally>();
        for (const Step& step : c.steps) {
            if (step.post) BattleTally::PostReached(step.life);
            else BattleTally::Died(step.life, static_cast<std::int32_t>(step.life));
        }
        EXPECT_EQ(tally->kills, static_cast<int>(c.killed.size())) << c.name;
        std::vector<std::int32_t> killed;
        for (std::int32_t kind = 1; kind <= Statistics::kKinds; ++kind) {
            if (Statistics::Kills(kind) > 0) killed.push_back(kind);
        }
        EXPECT_EQ(killed, c.killed) << c.name;
    }
}

TEST(BattleTally, CountsNothingWithoutATally) {
    testing::FreshRun run;
    testing::TempSave save;
    BattleTally::Died(5, kKind);
    BattleTally::Shot(1001);
    EXPECT_EQ(Statistics::Kills(kKind), 0);
    EXPECT_EQ(Statistics::Weapon(1001), nullptr);
}

}  // namespace
}  // namespace zp
