// The statistics after scripted battles, against what the run printed.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "data/GameData.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

// The lessons of levels 2 and 4 and the upgrade guide hold a battle until
// the player follows them; these runs count plain battles, so those guides
// count as done (the first battle's aiming guide still shows).
void LessonsDone() {
    auto& guidance = GameData::playerInfo.guidance;
    guidance.pistol = guidance.shotgun = guidance.switchWeapon = true;
    guidance.releaseSkill = guidance.upWeapon = true;
}

std::vector<json> Play(const std::string& savePath, const std::string& script) {
    Options options;
    options.headless = true;
    options.savePath = savePath;
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    std::vector<json> lines;
    std::string error;
    auto game = Game::Start(options, "", error);
    EXPECT_TRUE(game) << error;
    if (!game) return lines;
    std::ostringstream out;
    {
        Driver driver(*game, out);
        game->BuildScene();
        LessonsDone();
        std::istringstream in(script);
        EXPECT_EQ(driver.Run(in, error), 0) << error;
        game->Stop();
    }
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
    return lines;
}

// Ten battles: four fought to the end (each passed level goes straight on to
// the next), then six left from the pause dialog after 6 s. A summary at
// the end of each battle; then the start screen's statistics panel.
std::string TenBattles() {
    std::string script = "click UIButtons/startGame\nclick UIManager/guide\n";
    for (int i = 0; i < 4; ++i) script += "aim 150\nwait 3\nsummary\nclick WinDialog/nextLevel\n";
    for (int i = 0; i < 6; ++i) {
        script += "aim 6\nclick UIManager/pause\nclick PauseDialog/leaveButton\nwait 1\nsummary\n";
        if (i < 5) script += "click UIButtons/startGame\n";
    }
    return script + "click StartPanel/statisticsButton\nstate\nsave\n";
}

struct Counts {
    int battles = 0, won = 0, shots = 0, hits = 0, headShots = 0, kills = 0;
    int statisticsWrites = 0;
};

Counts CountLines(const std::vector<json>& lines) {
    Counts c;
    for (const json& line : lines) {
        if (line.contains("saved") && line["saved"] == "Statistics") ++c.statisticsWrites;
        if (!line.contains("summary")) continue;
        const json& s = line["summary"];
        ++c.battles;
        c.won += s["result"] == "won";
        c.shots += s["shots"].get<int>();
        c.hits += s["hits"].get<int>();
        c.headShots += s["headShots"].get<int>();
        c.kills += s["kills"].get<int>();
    }
    return c;
}

const json& Last(const std::vector<json>& lines, const char* key) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->contains(key)) return (*it)[key];
    }
    static const json none;
    ADD_FAILURE() << "no " << key << " line";
    return none;
}

TEST(StatisticsRun, TenBattlesCountWhatTheSummariesShowAndSurviveARestart) {
    testing::TempSave save;
    const std::string path = (save.dir() / "stats.db").string();
    const std::vector<json> lines = Play(path, TenBattles());
    const Counts counts = CountLines(lines);
    ASSERT_EQ(counts.battles, 10);
    EXPECT_EQ(counts.won, 4);
    ASSERT_GT(counts.shots, 0);
    ASSERT_GT(counts.kills, 0);

    const json& state = Last(lines, "state");
    const json& stats = state["statistics"];
    // Only the starting rifle fired.
    ASSERT_EQ(stats["weapons"].size(), 1u) << stats.dump();
    const json& rifle = stats["weapons"][0];
    EXPECT_EQ(rifle["id"], 1007);
    EXPECT_EQ(rifle["shots"], counts.shots);
    EXPECT_EQ(rifle["hits"], counts.hits);
    EXPECT_EQ(rifle["headShots"], counts.headShots);
    EXPECT_EQ(stats["totalKills"], counts.kills);
    EXPECT_EQ(stats["levelsPassed"], counts.won);
    EXPECT_EQ(stats["coinsEarned"], Last(lines, "summary")["coins"]) << "nothing was spent, so every coin owned was earned";
    EXPECT_EQ(stats["coinsSpent"], 0);
    EXPECT_GE(stats["bestKillStreak"].get<int>(), 2);
    // Four battles fought to the end and six of 6 s, without the dialogs' time.
    EXPECT_GT(stats["secondsPlayed"].get<double>(), 4 * 5 + 6 * 5);
    EXPECT_LT(stats["secondsPlayed"].get<double>(), 4 * 153 + 6 * 7);
    EXPECT_EQ(stats["unsaved"], false);
    // Written as battles end, not per shot: twice a battle (the decision and
    // the leaving) and once for each head-shot coin that lands after the
    // decision (the last kills' coins are still in flight), a few a battle.
    EXPECT_GE(counts.statisticsWrites, 10);
    EXPECT_LE(counts.statisticsWrites, 10 * 2 + 4 * 4);

    // The panel shows the same figures.
    const json& panel = stats["panel"];
    EXPECT_EQ(panel["open"], true);
    const json& columns = panel["columns"];
    ASSERT_EQ(columns["shots"].size(), 2u) << columns.dump();
    EXPECT_EQ(columns["shots"][1], std::to_string(counts.shots));
    EXPECT_EQ(columns["headShots"][1], std::to_string(counts.headShots));
    EXPECT_EQ(columns["accuracy"][1], std::to_string(counts.hits * 100 / counts.shots) + "%");
    EXPECT_EQ(columns["overall"][0], std::to_string(counts.kills));
    EXPECT_EQ(columns["overall"][2], "4");

    // The saved value holds the same counts, and a new run reads them back.
    const json& saved = Last(lines, "save")["Statistics"];
    EXPECT_EQ(saved["weapons"][0]["shots"], counts.shots);
    const std::vector<json> again = Play(path, "state\n");
    const json& reread = Last(again, "state")["statistics"];
    for (const char* field : {"weapons", "kills", "totalKills", "bestKillStreak", "levelsPassed", "coinsEarned"}) {
        EXPECT_EQ(reread[field], stats[field]) << field;
    }
    EXPECT_NEAR(reread["secondsPlayed"].get<double>(), stats["secondsPlayed"].get<double>(), 0.01);
}

TEST(StatisticsRun, ZombiesThatReachThePostAreNoKills) {
    // Nobody shoots on level 1: zombie after zombie walks into the post
    // until the player falls.
    testing::TempSave save;
    const std::vector<json> lines = Play((save.dir() / "post.db").string(),
                                         "click UIButtons/startGame\nclick UIManager/guide\nwait 150\nsummary\nstate\n");
    const json& summary = Last(lines, "summary");
    EXPECT_EQ(summary["result"], "lost");
    EXPECT_EQ(summary["kills"], 0);
    const json& stats = Last(lines, "state")["statistics"];
    EXPECT_EQ(stats["totalKills"], 0);
    EXPECT_EQ(stats["weapons"], json::array());
    EXPECT_EQ(stats["levelsPassed"], 0);
    EXPECT_EQ(stats["bestKillStreak"], 0) << "a hurt of the player ends every streak";
}

}  // namespace
}  // namespace zp
