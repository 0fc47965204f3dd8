#include "app/Driver.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "data/GameData.h"
#include "platform/host/Host.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

struct RunResult {
    int code = 0;
    std::string error;
    std::vector<json> lines;

    std::vector<json> With(const char* key) const {
        std::vector<json> out;
        for (const auto& l : lines) {
            if (l.contains(key)) out.push_back(l);
        }
        return out;
    }
};

RunResult Play(const std::string& savePath, const std::string& script) {
    Options options;
    options.headless = true;
    options.savePath = savePath;
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    RunResult result;
    std::string error;
    auto game = Game::Start(options, "", error);
    EXPECT_TRUE(game) << error;
    if (!game) return result;
    std::ostringstream out;
    {
        Driver driver(*game, out);
        game->BuildScene();
        std::istringstream in(script);
        result.code = driver.Run(in, result.error);
        game->Stop();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(json::parse(line));
    }
    return result;
}

class DriverTest : public ::testing::Test {
protected:
    std::string SavePath() { return (save.dir() / "driven.db").string(); }
    testing::TempSave save;  // only for its folder
};

TEST_F(DriverTest, FirstRunSaveShowsTheDefaultRecordAndTheStarterRifle) {
    RunResult r = Play(SavePath(), "save\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto saves = r.With("save");
    ASSERT_EQ(saves.size(), 1u);
    const json& store = saves[0]["save"];
    EXPECT_EQ(store["WeaponList"], json::array({1007}));
    EXPECT_EQ(store["PlayerInfo"]["playerLevel"], 101);
    EXPECT_EQ(store["PlayerInfo"]["unlockLevel"], 1);
    EXPECT_EQ(store["PlayerInfo"]["selectRifeID"], 1007);
    EXPECT_EQ(store["PlayerInfo"]["guidance"]["startGame"], false);
    EXPECT_FALSE(store.contains("NewUnLockWeaponList"));

    auto states = r.With("state");
    ASSERT_EQ(states.size(), 1u);
    const json& s = states[0]["state"];
    EXPECT_EQ(s["CurLevel"], 1);
    EXPECT_EQ(s["environment"], 0);
    EXPECT_EQ(s["startPanel"], true);
    EXPECT_EQ(s["battlePanel"], false);

    // Start-up's host call and writes are reported as they happen.
    auto hosts = r.With("host");
    ASSERT_FALSE(hosts.empty());
    EXPECT_EQ(hosts[0]["host"], "showSplash");
    EXPECT_EQ(hosts[0]["args"], json::array({"splash"}));
    bool savedWeaponList = false;
    for (const auto& l : r.With("saved")) savedWeaponList |= l["saved"] == "WeaponList";
    EXPECT_TRUE(savedWeaponList);
}

TEST_F(DriverTest, StartButtonAndTimeFlow) {
    RunResult r = Play(SavePath(), "click UIButtons/startGame\nwait 1\nstate\nframes 30\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto states = r.With("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"]["battlePanel"], true);
    EXPECT_NEAR(states[0]["t"].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(states[1]["t"].get<double>(), 1.5, 1e-3);
    bool sentStart = false;
    for (const auto& l : r.With("host")) {
        sentStart |= l["host"] == "UMOnEvent" && l["args"] == json::array({"um_plus_game_startlevel", "1"});
    }
    EXPECT_TRUE(sentStart);
    // The battle music starts with the battle, reported as a sound line.
    auto sounds = r.With("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0]["sound"], "PlayGameBGM");
}

TEST_F(DriverTest, FingersPressButtonsAndSwipeElsewhere) {
    struct Case {
        const char* name;
        const char* script;
        bool battle;
    };
    const Case cases[] = {
        {"tap on the start button", "down 1620 150\nup\nstate\n", true},
        {"drag that ends on the start button", "down 500 500\nmove 1620 150\nup\nstate\n", false},
        {"swipe across the field", "down 900 500\nmove 1000 520\nmove 1100 540\nup\nstate\n", false},
        {"swipe command", "swipe 120 40\nstate\n", false},
    };
    for (const Case& c : cases) {
        std::string path = (save.dir() / ("finger" + std::to_string(&c - cases) + ".db")).string();
        RunResult r = Play(path, c.script);
        ASSERT_EQ(r.code, 0) << c.name << ": " << r.error;
        auto states = r.With("state");
        ASSERT_EQ(states.size(), 1u) << c.name;
        EXPECT_EQ(states[0]["state"]["battlePanel"], c.battle) << c.name;
    }
}

TEST_F(DriverTest, PlayerReportFollowsTheCrosshairAndTheHeldRifle) {
    RunResult r = Play(SavePath(), "click UIButtons/startGame\nwait 1\ndown 960 540\nup\nframes 2\nstate\n"
                                   "down 900 420\nmove 1000 420\nmove 1000 470\nup\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto states = r.With("state");
    ASSERT_EQ(states.size(), 2u);
    const json& before = states[0]["state"]["player"];
    const json& after = states[1]["state"]["player"];
    EXPECT_EQ(before["weaponId"], 1007);
    EXPECT_EQ(before["select"], 0);
    EXPECT_GT(before["hp"].get<int>(), 0);
    EXPECT_GT(before["curBulletCount"].get<int>(), 0);
    EXPECT_EQ(before["crosshair"], json::array({960, 540}));
    EXPECT_EQ(after["crosshair"], json::array({1040, 580}));
}

TEST_F(DriverTest, BadLinesStopTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* expect;
    };
    const Case cases[] = {
        {"state\nfly away\n", "line 2: unknown command \"fly\""},
        {"frames ten\n", "line 1: frames needs a whole number"},
        {"# comment\n\nwait -1\n", "line 3: wait needs seconds"},
        {"host maybe\n", "line 1: host answers"},
        {"click nobody\n", "line 1: click needs OWNER/FIELD"},
        {"click UIManager/nothing\n", "line 1: no button UIManager/nothing"},
        {"state extra\n", "line 1: state takes 0 arguments"},
        {"move 1 2\n", "line 1: move without a finger down"},
        {"up\n", "line 1: up without a finger down"},
        {"down 1 2\ndown 3 4\n", "line 2: down while the finger is already down"},
    };
    for (const Case& c : cases) {
        std::string path = (save.dir() / ("bad" + std::to_string(&c - cases) + ".db")).string();
        RunResult r = Play(path, c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

TEST_F(DriverTest, HostAnswersReachTheBridge) {
    RunResult r = Play(SavePath(), "host complete\nhost error\nquit\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    EXPECT_TRUE(r.With("state").empty());  // quit stops the script
    bool nullComplete = false, fail = false;
    for (const auto& l : r.With("log")) {
        nullComplete |= l["text"] == "AdCompleteCallback is null";
        fail |= l["text"] == "AndroidControl call Fail";
    }
    EXPECT_TRUE(nullComplete);
    EXPECT_TRUE(fail);
}

TEST_F(DriverTest, ALevelLetThroughPassesAndNextLevelStartsTheNext) {
    // Nobody shoots: level 1's zombies all reach the post, and their hurts
    // leave the player standing, so the level counts as passed.
    RunResult r = Play(SavePath(),
                       "click UIButtons/startGame\nclick UIManager/guide\nwait 150\nstate\n"
                       "click WinDialog/nextLevel\nwait 1\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto states = r.With("state");
    ASSERT_EQ(states.size(), 2u);
    const json& won = states[0]["state"];
    EXPECT_EQ(won["dialogs"], json::array({"WinDialog"}));
    EXPECT_EQ(won["CurLevel"], 2);
    EXPECT_EQ(won["player"]["hp"], won["player"]["maxHp"]);
    EXPECT_EQ(won["progress"]["bar"], 0.0);
    EXPECT_EQ(won["resultDialogs"]["win"]["defeat"], "500");
    EXPECT_EQ(won["resultDialogs"]["win"]["nextLevel"], true);
    EXPECT_TRUE(r.With("click").empty());  // no press was refused
    const json& next = states[1]["state"];
    EXPECT_EQ(next["dialogs"], json::array());
    EXPECT_EQ(next["battlePanel"], true);
    EXPECT_EQ(next["CurLevel"], 2);
    EXPECT_EQ(next["progress"]["bar"], 1.0);
}

// The executable itself: exit codes and messages a player sees.
int RunBinary(const std::string& args, std::string& output) {
    std::string command = std::string(ZPOST_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DriverTest, StoreThatIsNotADatabaseStopsStartUpAndIsLeftAlone) {
    std::string path = (save.dir() / "notes.db").string();
    const std::string text = "this is not a database\n";
    { std::ofstream(path) << text; }
    std::string output;
    int code = RunBinary("--headless --save " + path + " --script /dev/null", output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find(path), std::string::npos) << output;
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, text);
}

TEST_F(DriverTest, MalformedTableStopsStartUpNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path copy = save.dir() / "resources";
    fs::copy(ZPOST_TEST_RESOURCES, copy, fs::copy_options::recursive);
    { std::ofstream(copy / "AllPlayerConfig.json") << R"({"playerConfigs": [{"ID": 101, "HP": "lots"}]})"; }
    std::string output;
    int code = RunBinary("--headless --save " + SavePath() + " --resources " + copy.string() + " --script /dev/null",
                         output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("AllPlayerConfig.json"), std::string::npos) << output;
    EXPECT_NE(output.find("HP"), std::string::npos) << output;
}

TEST_F(DriverTest, UnknownOptionAndWindowlessRunExplainThemselves) {
    std::string output;
    EXPECT_EQ(RunBinary("--fly", output), 2);
    EXPECT_NE(output.find("unknown option \"--fly\""), std::string::npos);
}

}  // namespace
}  // namespace zp
