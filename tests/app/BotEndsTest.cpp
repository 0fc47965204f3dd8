// The bot always ends: asked for levels past the last one it stops at the
// last, and a purchase that does not go through is given up after its second
// try (it used to retry for ever, a full disk printing hundreds of megabytes).

#include <sqlite3.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "platform/storage/SaveStore.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

struct Ended {
    int code = 0;
    std::string error;
    std::vector<json> lines;
    json summary;
};

// Plays `plan` on the save at `path`; `refuseUpdates` makes every update of
// the save fail once the game is open, the way a full disk does.
Ended Play(const std::string& path, Bot::Plan plan, bool refuseUpdates) {
    Options options;
    options.headless = true;
    options.savePath = path;
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    options.seed = 3;
    Ended run;
    auto game = Game::Start(options, "", run.error);
    EXPECT_TRUE(game) << run.error;
    if (!game) return run;
    if (refuseUpdates) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TRIGGER full BEFORE UPDATE ON store BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::ostringstream out;
    {
        Driver driver(*game, out);
        game->BuildScene();
        Bot bot(*game, driver, out);
        run.code = bot.Run(plan, run.error);
        game->Stop();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("bot")) continue;
        run.lines.push_back(j);
        if (j["bot"] == "summary") run.summary = j["figures"];
    }
    return run;
}

TEST(BotEnds, LevelsAskedPastTheLastOneStopAtTheLast) {
    testing::TempSave folder;
    Bot::Plan plan{0, 85};
    plan.fromLevel = 80;
    plan.fullHP = true;
    plan.bestRifle = true;
    plan.shootOnly = true;
    const Ended run = Play((folder.dir() / "past.db").string(), plan, false);
    ASSERT_EQ(run.code, 0) << run.error;
    EXPECT_EQ(run.summary["highestLevel"], 80);
    EXPECT_EQ(run.summary["battles"], 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), json::parse(R"({"bot": "untilLevel", "asked": 85, "lastLevel": 80})"));
}

TEST(BotEnds, AnUpgradeThatFailsTwiceIsGivenUp) {
    testing::TempSave folder;
    const std::string path = (folder.dir() / "full.db").string();
    {
        auto opened = SaveStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        PlayerInfo rich(101, 1000000, 6, 0, 0, 1007, false, false, true, 0);
        rich.guidance = Guidance(true, true, true, true, false, true);
        opened.store->Set(GameData::PlayerString, rich);
        opened.store->Set(GameData::WeaponList, std::vector<int>{1007});
    }
    Bot::Plan plan{0, 7, true};
    plan.fullHP = true;
    const Ended run = Play(path, plan, true);
    ASSERT_EQ(run.code, 0) << run.error;
    EXPECT_EQ(run.summary["upgrades"], 0);
    EXPECT_GE(run.summary["upgradesGivenUp"].get<int>(), 1);
    // Two tries for each upgrade given up, none more.
    EXPECT_EQ(run.summary["failedUpgrades"].get<int>(), 2 * run.summary["upgradesGivenUp"].get<int>());
}

}  // namespace
}  // namespace zp
