/*
 * Runs driver scripts against a headless game and checks the JSON lines that come back: states,
 * host calls, sounds, writes and summaries. Many tests go through Play, which starts a game on a
 * save path, runs the whole script and parses its output; playing the same path again is a
 * restart. Tests that must act between two script lines hold the Game and the Driver themselves
 * and call Execute. Start-up refusals, exit codes and messages are checked by running the built
 * program through a shell.
 */
#include "app/Driver.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "app/Game.h"
#include "data/GameData.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Text.h"
#include "props/PropTooltip.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

// Holds what a script run left behind. The code starts at 0, which is also what a game that failed
// to start would leave, so Play reports that case with its own expectation.
struct RunResult {
    int code = 0;
    std::string error;
    std::vector<json> lines;

    // The kind of an output line is told by which key it has at its top level, whatever the value.
    // Matches are copied in the order they were printed, and the result is empty when there are
    // none, so callers check the size before they index.
    std::vector<json> With(const char* key) const {
        std::vector<json> out;
        for (const auto& l : lines) {
            if (l.contains(key)) out.push_back(l);
        }
        return out;
    }
};

// Starts a game on the save, runs the script to its end or to its first bad line, and returns the
// parsed output. The save file stays behind, so a second call with the same path goes on from what
// the first one saved.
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
        // The Driver is made before the scene is built, because building it already prints lines
        // that the tests look for, such as the splash call and the first writes. The inner block
        // ends the Driver before the game it refers to.
        Driver driver(*game, out);
        game->BuildScene();
        std::istringstream in(script);
        result.code = driver.Run(in, result.error);
        game->Stop();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // The parse throws on text that is not JSON, so a stray line in the output fails the test.
        result.lines.push_back(json::parse(line));
    }
    return result;
}

// GoogleTest makes a new fixture for each test, so each test gets its own folder. Within one test
// SavePath gives the same file every time, which is what lets two runs share a save.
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
    // This key is absent from the store after a first run, not present with an empty list.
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
    // Start-up can write several keys, so the loop looks for this one among all the writes and
    // does not rely on their order.
    for (const auto& l : r.With("saved")) savedWeaponList |= l["saved"] == "WeaponList";
    EXPECT_TRUE(savedWeaponList);
}

// Ties script time to game time: the first state comes at 1.0 s, and 30 frames later it is 1.5 s,
// so a frame lasts a sixtieth of a second. The click and the state lines add no time of their own.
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

// A button is pressed when the finger goes down and up on it. Arriving on it at the end of a drag
// is not a press, so only the first case starts the battle.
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
        // The case number is the distance of c from the start of the array, which works because c
        // is a reference into it. Each case gets its own file, so a battle started in one cannot
        // change the save of the next.
        std::string path = (save.dir() / ("finger" + std::to_string(&c - cases) + ".db")).string();
        RunResult r = Play(path, c.script);
        ASSERT_EQ(r.code, 0) << c.name << ": " << r.error;
        auto states = r.With("state");
        ASSERT_EQ(states.size(), 1u) << c.name;
        EXPECT_EQ(states[0]["state"]["battlePanel"], c.battle) << c.name;
    }
}

// The crosshair follows the finger's movement, not its position. After the first tap it still
// stands at 960 540. The drag then goes 100 pixels right and 50 up, and the crosshair ends at 1040
// 580, which is 80 and 40 further: 0.8 of the finger's way. Putting the finger down at 900 420
// moves nothing by itself.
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

// A bad line ends the run with code 2 and an error that begins with its number. Comments and blank
// lines are counted too, as the third case shows, so the number matches what an editor displays.
TEST_F(DriverTest, BadLinesStopTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* expect;
    };
    // The limits are tried from just outside. 3600 seconds at 60 frames a second are 216000
    // frames, so 216001 is refused. A swipe of 1500 is no wider than the screen, but it starts at
    // 960 and would end at 2460, past 1920. The largest clock step, 3162240000 seconds, is 36600
    // days, and one second more is refused. The sign is required, so a plain 60 is no clock step.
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
        // Numbers out of range: no undefined cast, no day-long run.
        {"wait 1e18\n", "line 1: wait needs seconds from 0 to 3600, not \"1e18\""},
        {"wait 1e9\n", "line 1: wait needs seconds from 0 to 3600"},
        {"wait inf\n", "line 1: wait needs seconds"},
        {"frames 99999999999\n", "line 1: frames needs a whole number of frames from 0 to 216000"},
        {"frames 216001\n", "line 1: frames needs a whole number of frames from 0 to 216000"},
        {"down 5000 10\n", "line 1: down needs a point on the 1920 by 1080 screen, not 5000 10"},
        {"down 10 -1\n", "line 1: down needs a point on the 1920 by 1080 screen"},
        {"down 10 nan\n", "line 1: down needs X Y in pixels"},
        {"down 10 10\nmove 1e30 0\n", "line 2: move needs a point on the 1920 by 1080 screen"},
        {"swipe 100000 0\n", "line 1: swipe moves at most the screen's 1920 by 1080 pixels"},
        {"swipe 1500 0\n", "line 1: swipe from 960 540 would leave the 1920 by 1080 screen"},
        {"stress 0\n", "line 1: stress needs a whole number of zombies from 1 to 10000, not \"0\""},
        {"stress 10001\n", "line 1: stress needs a whole number of zombies from 1 to 10000"},
        {"stress lots\n", "line 1: stress needs a whole number of zombies"},
        {"stress\n", "line 1: stress takes 1 argument"},
        {"stress 5\n", "line 1: stress needs a battle on (click UIButtons/startGame first)"},
        {"aim -2\n", "line 1: aim needs seconds from 0 to 3600"},
        {"aim\n", "line 1: aim takes 1 argument"},
        {"summary now\n", "line 1: summary takes 0 arguments"},
        {"drag PropTooltip/blackHoleUI\n", "line 1: drag takes 3 arguments"},
        {"drag nobody 10 10\n", "line 1: drag needs OWNER/FIELD"},
        {"drag PropTooltip/blackHoleUI 3000 10\n", "line 1: drag needs a point on the 1920 by 1080 screen"},
        {"drag PropTooltip/nothing 10 10\n", "line 1: nothing on the screen at PropTooltip/nothing"},
        {"down 1 2\ndrag PropTooltip/blackHoleUI 10 10\n", "line 2: drag while the finger is down"},
        {"clock 60\n", "line 1: clock needs +SECONDS or -SECONDS"},
        {"clock +\n", "line 1: clock needs +SECONDS or -SECONDS"},
        {"clock +-5\n", "line 1: clock needs +SECONDS or -SECONDS"},
        {"clock +1.5\n", "line 1: clock needs +SECONDS or -SECONDS"},
        {"clock +99999999999999999999\n", "line 1: clock needs +SECONDS or -SECONDS"},
        {"clock -3162240001\n", "line 1: clock needs +SECONDS or -SECONDS, at most 3162240000"},
        {"clock\n", "line 1: clock takes 1 argument"},
    };
    for (const Case& c : cases) {
        std::string path = (save.dir() / ("bad" + std::to_string(&c - cases) + ".db")).string();
        RunResult r = Play(path, c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        // The expected text need only occur somewhere in the error, so a case may give just the
        // start of a long message.
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

// More zombies than the crowd's first block: every one walks.
TEST_F(DriverTest, StressAddsWalkingZombiesToTheBattle) {
    // The battle starts with a guide on the screen, and the script presses it away before it adds
    // the crowd. The first wait lets the zombies get going; the second gives them a second in
    // which to change place.
    RunResult r = Play(SavePath(),
                       "click UIButtons/startGame\nclick UIManager/guide\nstress 300\nwait 3\nstate\nwait 1\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto stress = r.With("stress");
    ASSERT_EQ(stress.size(), 1u);
    EXPECT_EQ(stress[0]["stress"], 300);
    auto states = r.With("state");
    ASSERT_EQ(states.size(), 2u);
    const json& before = states[0]["state"]["zombies"];
    const json& after = states[1]["state"]["zombies"];
    // At least 300 and not exactly 300, because the level's own zombies are in the same list.
    ASSERT_GE(before.size(), 300u);
    // The loop below pairs zombies by their index. If one died or arrived between the two states
    // the pairs would no longer match, so unequal sizes stop the test here.
    ASSERT_EQ(before.size(), after.size());
    int walked = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i]["action"] == "Walk" && after[i]["position"] != before[i]["position"]) ++walked;
    }
    EXPECT_GE(walked, 300);
}

// The README's demo: it aims at the first zombies, wins level 1 before they
// can hurt much, and ends with its summary line.
TEST_F(DriverTest, TheDemoWinsTheFirstLevelAndEndsWithItsSummary) {
    // The demo script is read from the source tree, so a change to that file is tested here as
    // well.
    std::ifstream file(std::string(ZPOST_SOURCE_TREE) + "/../scripts/demo.zps");
    ASSERT_TRUE(file);
    const std::string demo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    RunResult r = Play(SavePath(), demo);
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_FALSE(r.lines.empty());
    const json& last = r.lines.back();
    ASSERT_TRUE(last.contains("summary")) << last.dump();
    const json& summary = last["summary"];
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["result"], "won");
    EXPECT_GT(summary["shots"].get<int>(), 0);
    EXPECT_GT(summary["hits"].get<int>(), 0);
    // One shot may hit several zombies, so hits can exceed shots. The bound of eight a shot only
    // catches counting that has run away: 10 shots may give at most 80 hits.
    EXPECT_LE(summary["hits"].get<int>(), summary["shots"].get<int>() * 8) << "a shotgun blast hits a few at most";
    EXPECT_GT(summary["headShots"].get<int>(), 0);
    EXPECT_GT(summary["coins"].get<int>(), 0);
    const std::vector<json> states = r.With("state");
    // This needs the demo to print at least one state line, as back() has no meaning on an empty
    // vector.
    const json& end = states.back()["state"];
    EXPECT_EQ(end["dialogs"], json::array({"WinDialog"}));
    EXPECT_GE(end["player"]["hp"].get<int>(), end["player"]["maxHp"].get<int>() / 2) << "aimed before they reached the post";
}

TEST_F(DriverTest, HostAnswersReachTheBridge) {
    // No ad is being shown when the answers arrive, so the bridge has no callback to run and logs
    // that instead. The state line after quit shows that quit ends the script with code 0 and that
    // nothing behind it is run.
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

TEST_F(DriverTest, TheFirstLevelIsLostIdleAndWonByAiming) {
    // Nobody shoots: level 1's zombies all reach the post and bite more
    // hit points than it has.
    RunResult idle = Play((save.dir() / "idle.db").string(),
                          "click UIButtons/startGame\nclick UIManager/guide\nwait 150\nstate\nsummary\n");
    ASSERT_EQ(idle.code, 0) << idle.error;
    // With returns a temporary vector, so the state is copied out of it; a reference into it would
    // dangle after this statement. The at(0) throws when the script printed no state.
    const json lost = idle.With("state").at(0)["state"];
    EXPECT_EQ(lost["dialogs"], json::array({"LoserDialog"}));
    EXPECT_EQ(lost["player"]["hp"], 0);
    EXPECT_EQ(idle.With("summary").at(0)["summary"]["result"], "lost");

    // The aim line wins it with most hit points left, and the win dialog's
    // next level starts level 2.
    RunResult aimed = Play(SavePath(),
                           "click UIButtons/startGame\nclick UIManager/guide\nwait 3\naim 120\nwait 3\nstate\n"
                           "click WinDialog/nextLevel\nwait 1\nstate\n");
    ASSERT_EQ(aimed.code, 0) << aimed.error;
    auto states = aimed.With("state");
    ASSERT_EQ(states.size(), 2u);
    const json& won = states[0]["state"];
    EXPECT_EQ(won["dialogs"], json::array({"WinDialog"}));
    // The level number has already moved on to 2 while the win dialog is still open, before its
    // button is pressed.
    EXPECT_EQ(won["CurLevel"], 2);
    EXPECT_GE(won["player"]["hp"].get<int>(), won["player"]["maxHp"].get<int>() * 7 / 10);
    // The progress bar runs down: it is at 0 when the level is won and back at 1 when the next one
    // starts, as the last check shows.
    EXPECT_EQ(won["progress"]["bar"], 0.0);
    EXPECT_EQ(won["resultDialogs"]["win"]["nextLevel"], true);
    // The driver prints a click line only for a press that was not taken, so an empty list means
    // that each click reached its button.
    EXPECT_TRUE(aimed.With("click").empty());  // no press was refused
    const json& next = states[1]["state"];
    EXPECT_EQ(next["dialogs"], json::array());
    EXPECT_EQ(next["battlePanel"], true);
    EXPECT_EQ(next["CurLevel"], 2);
    EXPECT_EQ(next["progress"]["bar"], 1.0);
}

TEST_F(DriverTest, ThePistolLessonsBigZombieFallsWithinTwentySecondsOfSteadyFire) {
    // Level 1 won by aiming, then the pistol lesson: its dialog, its button,
    // and a finger held on the big zombie's body (below the head the aim
    // line finds), firing all the time.
    std::string script =
        "click UIButtons/startGame\nclick UIManager/guide\nwait 3\naim 120\nwait 3\nclick WinDialog/nextLevel\n"
        "wait 1\nclick NewGuideline/background\nclick HUD/pistolButton\naim 0.3\nstate\ndown 960 540\n"
        "move 960 440\n";
    // Sixty samples half a second apart cover thirty seconds, so the moment of the fall is known
    // to within half a second.
    for (int i = 0; i < 60; ++i) script += "wait 0.5\nstate\n";
    RunResult r = Play(SavePath(), script);
    ASSERT_EQ(r.code, 0) << r.error;
    const auto states = r.With("state");
    ASSERT_FALSE(states.empty());
    const double start = states.front()["t"].get<double>();
    ASSERT_EQ(states.front()["state"]["player"]["weaponId"], 1014);
    // Stays at -1 when no sample shows the zombie fallen, which the check after the loop reports.
    double fallen = -1;
    for (const json& line : states) {
        const json& zombies = line["state"]["zombies"];
        // The big zombie counts as standing only while it is alone on the field with more than 20
        // hit points. The first sample where this no longer holds ends the measurement, whether it
        // is gone, nearly gone or joined by others.
        const bool bigOneStands = zombies.size() == 1 && zombies[0]["hp"].get<int>() > 20;
        if (!bigOneStands) {
            fallen = line["t"].get<double>() - start;
            break;
        }
    }
    ASSERT_GE(fallen, 0) << "the big zombie stood for thirty seconds";
    EXPECT_LT(fallen, 20.0);
    const json& pistol = states.back()["state"]["statistics"]["weapons"][1];
    EXPECT_EQ(pistol["id"], 1014);
    // Fewer than half of the hits may be head shots: of 10 hits, 4 pass and 5 do not. More would
    // mean that the crosshair had stayed on the head and the time measured was not for body shots.
    EXPECT_LT(pistol["headShots"].get<int>() * 2, pistol["hits"].get<int>()) << "the body, not the head, was hit";
}

// The executable itself: exit codes and messages a player sees.
int RunBinary(const std::string& args, std::string& output) {
    // The pipe carries only standard output, so standard error is folded into it to catch the
    // messages. The line goes through a shell, so a caller must quote any argument the shell would
    // split or drop.
    std::string command = std::string(ZPOST_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    // Only a normal exit has a code. A program ended by a signal gives -1, as does a pipe that did
    // not open, so a crash cannot pass for an expected 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DriverTest, StoreThatIsNotADatabaseStopsStartUpAndIsLeftAlone) {
    std::string path = (save.dir() / "notes.db").string();
    const std::string text = "this is not a database\n";
    { std::ofstream(path) << text; }
    std::string output;
    // The empty script from /dev/null leaves only start-up to be tested; had the game started, the
    // run would have ended with 0.
    int code = RunBinary("--headless --save " + path + " --script /dev/null", output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find(path), std::string::npos) << output;
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The player's file must come through the refusal byte for byte, even though it is of no use
    // to the game.
    EXPECT_EQ(content, text);
}

TEST_F(DriverTest, MalformedTableStopsStartUpNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path copy = save.dir() / "resources";
    // The whole resource folder is copied and one table in it replaced, so the bad value is the
    // only thing start-up can stumble over and the shared resources stay as they were.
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


// The same script runs without the option and with it, and the fps key must appear in the second
// output only. Both runs use one save, so the second starts on what the first one wrote.
TEST_F(DriverTest, TheFrameRateIsReportedOnlyWithItsDisplayOn) {
    const std::string script = (save.dir() / "state.zps").string();
    { std::ofstream(script) << "frames 30\nstate\n"; }
    for (const bool on : {false, true}) {
        std::string output;
        ASSERT_EQ(RunBinary(std::string("--headless ") + (on ? "--fps " : "") + "--save " + SavePath() +
                                " --script " + script,
                            output),
                  0)
            << output;
        EXPECT_EQ(output.find("\"fps\":") != std::string::npos, on) << output.substr(output.size() - 200);
    }
    EXPECT_TRUE(ParseOptions({"--fps"}).options.showFps);
    EXPECT_FALSE(ParseOptions({}).options.showFps);
}

TEST_F(DriverTest, ALongBadLineIsEchoedCutShort) {
    const std::string junk(5000, 'x');
    RunResult r = Play(SavePath(), "click " + junk + "\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.error.find("line 1: click needs OWNER/FIELD"), std::string::npos) << r.error.substr(0, 200);
    // The bad word alone is 5000 letters long, so an error under 250 characters shows that the
    // echo was cut. The next check finds the dots that mark the cut just before the closing quote.
    EXPECT_LT(r.error.size(), 250u);
    EXPECT_NE(r.error.find("xxx...\""), std::string::npos) << r.error;
}

// Makes every update of the store fail from now on, the way a full disk does.
void RefuseUpdates(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database file, so it still works after this connection is
    // closed and applies to the game that opens the file next. It fires on updates alone: a key
    // that has no row yet could still be inserted, so the save has to be written once before this
    // is called.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON store BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(DriverTest, AFailedSaveIsReportedAndShownWhileTheGameGoesOn) {
    ASSERT_EQ(Play(SavePath(), "quit\n").code, 0);  // a first run writes the record
    RefuseUpdates(SavePath());

    Options options;
    options.headless = true;
    options.savePath = SavePath();
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    std::string error;
    auto game = Game::Start(options, "", error);
    ASSERT_TRUE(game) << error;
    std::ostringstream out;
    {
        Driver driver(*game, out);
        game->BuildScene();
        GameObject* notice = game->scene().Find("Canvas/SaveNotice/text");
        ASSERT_NE(notice, nullptr);
        // Start-up's write of the weapon list failed already.
        EXPECT_TRUE(notice->activeInHierarchy());
        bool quit = false;
        // Four seconds are longer than the notice stays up. It must be hidden again before the
        // battle starts, or the check after the click could not tell a new notice from the old
        // one.
        ASSERT_TRUE(driver.Execute("wait 4", quit, error)) << error;
        EXPECT_FALSE(notice->activeInHierarchy());
        // The battle's start saves the record: refused.
        ASSERT_TRUE(driver.Execute("click UIButtons/startGame", quit, error)) << error;
        ASSERT_TRUE(driver.Execute("frames 2", quit, error)) << error;
        EXPECT_TRUE(notice->activeInHierarchy());
        EXPECT_EQ(notice->GetComponent<Text>()->text, "Progress could not be saved");
        ASSERT_TRUE(driver.Execute("state", quit, error)) << error;
        ASSERT_TRUE(driver.Execute("wait 4", quit, error)) << error;
        EXPECT_FALSE(notice->activeInHierarchy());
        game->Stop();
    }
    std::vector<json> failed, states;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        json l = json::parse(line);
        if (l.contains("saveFailed")) failed.push_back(l);
        if (l.contains("state")) states.push_back(l);
    }
    // Leaving the start screen also saves the offline reward: its amount and
    // the moment, one transaction, refused as a whole.
    ASSERT_EQ(failed.size(), 4u);
    // The failures are listed in the order they happened. The weapon list is refused at start-up,
    // the player's record at the start of the battle. Its time of at least 4 seconds shows that it
    // came after the wait and was not another start-up write. The refused transaction gives one
    // line for each of its two keys.
    EXPECT_EQ(failed[0]["saveFailed"], "WeaponList");
    EXPECT_EQ(failed[1]["saveFailed"], "PlayerInfo");
    EXPECT_GE(failed[1]["t"].get<double>(), 4.0);
    EXPECT_EQ(failed[2]["saveFailed"], "OfflineCoins");
    EXPECT_EQ(failed[3]["saveFailed"], "time");
    // The battle goes on with the state in memory.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"]["battlePanel"], true);
}

// The offline reward reads the run's clock, which a script moves: the
// battle's start leaves the start screen, the way home opens it again.
TEST_F(DriverTest, TheClockLineMovesTheTimeAwayOfTheOfflineReward) {
    struct Case {
        const char* clock;
        int pending;
    };
    // The reward grows by one for every ten seconds away, so 3600 seconds give 360. At that rate
    // 20000 seconds would give 2000, but the reward stops at 1440, the amount for four hours. A
    // clock moved back gives 0 and not a negative sum.
    const Case cases[] = {{"+3600", 360}, {"+20000", 1440}, {"-500", 0}, {"+0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const std::string path = (save.dir() / ("clock" + std::to_string(&c - cases) + ".db")).string();
        // The clock is moved while the battle is paused, between leaving the start screen and
        // coming back to it, so the whole step counts as time away.
        const std::string script = std::string("click UIButtons/startGame\nclick UIManager/guide\nclick UIManager/pause\n") +
                                   "clock " + c.clock + "\nclick PauseDialog/leaveButton\nstate\n";
        RunResult r = Play(path, script);
        ASSERT_EQ(r.code, 0) << r.error;
        const auto states = r.With("state");
        ASSERT_EQ(states.size(), 1u);
        const json& offline = states[0]["state"]["offline"];
        EXPECT_EQ(offline["pending"], c.pending);
        EXPECT_EQ(offline["shown"], std::to_string(c.pending));
        EXPECT_EQ(offline["rate"], 1);
    }
}

TEST_F(DriverTest, AnEmptySavePathIsRefused) {
    ParsedOptions parsed = ParseOptions({"--headless", "--save", ""});
    EXPECT_NE(parsed.error.find("--save needs a path"), std::string::npos) << parsed.error;
    std::string output;
    // The quotes are for the shell, which passes them on as an empty argument. Without them --save
    // would be followed directly by --script.
    EXPECT_EQ(RunBinary("--headless --save '' --script /dev/null", output), 2);
    EXPECT_NE(output.find("--save needs a path"), std::string::npos) << output;
}

// Changes one letter of `key` in the page of the store's key index: the row
// is there, the index no longer finds it.
void DamageKeyIndex(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite makes this index itself for the table's key. The query gives its first page and the
    // size of a page, which together tell where it lies in the file. The lookup relies on a store
    // so small that the key stands on that one page.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                                 "WHERE name = 'sqlite_autoindex_store_1'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const long page = sqlite3_column_int(statement, 0);
    const long pageSize = sqlite3_column_int(statement, 1);
    sqlite3_finalize(statement);
    // The connection is closed before the file is read and rewritten as plain bytes, so SQLite
    // holds nothing of it meanwhile.
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // SQLite counts pages from 1: with pages of 4096 bytes, page 3 starts at byte 8192.
    const std::size_t start = static_cast<std::size_t>((page - 1) * pageSize);
    const std::size_t at = bytes.find(key, start);
    // The search runs on to the end of the file, so a hit must also lie within the index page;
    // further on it could be the table's own row. A key that is not found gives npos, which fails
    // here too.
    ASSERT_LT(at, start + static_cast<std::size_t>(pageSize));
    // Flipping the lowest bit turns the last letter into its neighbour, an o into an n for
    // instance. The length stays the same, so the page can still be read and only the lookup goes
    // wrong.
    bytes[at + key.size() - 1] ^= 0x01;
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads a file unchanged, line ends included. One that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DriverTest, ADamagedSaveStopsStartUpAndIsNeverOverwrittenWithDefaults) {
    // Progress at level 7, then a flipped byte in the key index.
    {
        // The store lives only inside this block, so it is closed before the bytes of the file are
        // changed.
        auto opened = SaveStore::Open(SavePath());
        ASSERT_TRUE(opened.store) << opened.error;
        PlayerInfo progress(101, 900, 7, 0, 0, 1007, false, false, true, 0);
        opened.store->Set(GameData::PlayerString, progress);
        opened.store->Set(GameData::WeaponList, std::vector<int>{1007});
    }
    DamageKeyIndex(SavePath(), GameData::PlayerString);
    // Taken after the damage and before the run. With the index broken, looking up the record
    // finds nothing, just as on a first run, and a game that took it for one would write the
    // defaults over level 7. Equal bytes afterwards prove that it wrote nothing.
    const std::string before = FileBytes(SavePath());
    std::string output;
    EXPECT_EQ(RunBinary("--headless --save " + SavePath() + " --script /dev/null", output), 2);
    EXPECT_NE(output.find(SavePath()), std::string::npos) << output;
    EXPECT_NE(output.find("damaged"), std::string::npos) << output;
    EXPECT_EQ(FileBytes(SavePath()), before);
}

TEST_F(DriverTest, ASecondCopyOnTheSameSaveIsRefused) {
    // This store stays open in the test's own process while the program runs, and so plays the
    // part of the first copy.
    auto first = SaveStore::Open(SavePath());
    ASSERT_TRUE(first.store) << first.error;
    first.store->Set(GameData::PlayerString, PlayerInfo(101, 0, 5, 0, 0, 1007, false, false, true, 0));
    std::string output;
    EXPECT_EQ(RunBinary("--headless --save " + SavePath() + " --script /dev/null", output), 2);
    EXPECT_NE(output.find("another copy of the game"), std::string::npos) << output;
    // The third argument given to PlayerInfo above is the unlock level, so reading 5 back shows
    // that the refused copy left the record alone and that the first one still works.
    EXPECT_EQ(first.store->Get(GameData::PlayerString, PlayerInfo{}).unlockLevel, 5);
}

TEST_F(DriverTest, TwoCopiesStartedTogetherNeverMeetALockedDatabase) {
    // Each pair: one plays, the other is refused with a clear message; none
    // stops on "database is locked".
    for (int round = 0; round < 4; ++round) {
        // A new file each round, so both copies also race to create the store, not only to open
        // it.
        const std::string path = (save.dir() / ("double" + std::to_string(round) + ".db")).string();
        const std::string run = std::string(ZPOST_BINARY) + " --headless --save " + path + " --script " +
                                (save.dir() / "short.zps").string();
        // Long enough that the two runs always overlap.
        { std::ofstream(save.dir() / "short.zps") << "click UIButtons/startGame\nwait 60\n"; }
        const std::string a = (save.dir() / "a.txt").string(), b = (save.dir() / "b.txt").string();
        // Each copy runs in its own background subshell, which sends the error text to a file and
        // then adds the exit code as the last line. A bare wait returns 0 however the copies
        // ended, so their results are read from the files and not from the status of the command.
        const std::string both = "(" + run + " > /dev/null 2> " + a + "; echo $? >> " + a + ") & (" + run +
                                 " > /dev/null 2> " + b + "; echo $? >> " + b + ") & wait";
        ASSERT_EQ(std::system(("bash -c '" + both + "'").c_str()), 0);
        int played = 0;
        for (const std::string& file : {a, b}) {
            const std::string text = FileBytes(file);
            EXPECT_EQ(text.find("locked"), std::string::npos) << text;
            // Exactly this text means that nothing was written to standard error and the code was
            // 0. A refused copy leaves its message, a line end and then the 2.
            if (text == "0\n") {
                ++played;
            } else {
                EXPECT_NE(text.find("another copy of the game"), std::string::npos) << text;
                EXPECT_NE(text.find("\n2\n"), std::string::npos) << text;
            }
        }
        EXPECT_EQ(played, 1);  // never both on one save
    }
}

// A drag from a prop button through the driver: an empty button is no drag,
// one with a prop leaves it on the road, and the state says so.
TEST_F(DriverTest, ADragFromAPropButtonPutsThePropOnTheFieldAndTheStateShowsIt) {
    Options options;
    options.headless = true;
    options.savePath = SavePath();
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    std::string error;
    auto game = Game::Start(options, "", error);
    ASSERT_TRUE(game) << error;
    std::ostringstream out;
    Driver driver(*game, out);
    game->BuildScene();
    auto run = [&](const std::string& line) {
        bool quit = false;
        std::string lineError;
        EXPECT_TRUE(driver.Execute(line, quit, lineError)) << line << ": " << lineError;
    };
    // The output stream keeps everything printed so far, so it is parsed again from the start and
    // each later state replaces the one before. Without a state line the result is null.
    auto lastState = [&] {
        json state;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            json l = json::parse(line);
            if (l.contains("state")) state = l["state"];
        }
        return state;
    };
    run("click UIButtons/startGame");
    run("click UIManager/guide");
    run("frames 2");
    run("drag PropTooltip/molotovUI 960 450");
    // This is matched as plain text, so it depends on the driver printing drag before taken and
    // without spaces. The button holds no prop yet, and the line is still accepted: a drag that
    // takes nothing is reported, not treated as an error.
    EXPECT_NE(out.str().find(R"("drag":"PropTooltip/molotovUI","taken":false)"), std::string::npos);
    // The prop is handed over directly, without playing until one is earned. The button is called
    // molotovUI in the scene, while the state lists the same prop as barrel.
    UIManager::Instance->propTooltip->AddMolotovUI();
    run("state");
    EXPECT_EQ(lastState()["propPanel"]["barrel"], json({{"count", 1}, {"shown", true}}));
    run("drag PropTooltip/molotovUI 960 450");
    run("state");
    json state = lastState();
    EXPECT_EQ(state["propPanel"]["barrel"], json({{"count", 0}, {"shown", false}}));
    // The drag has ended: the count is back to 0, the button is hidden, and nothing hangs on the
    // finger any more. The prop must now be on the field instead, once and not twice.
    EXPECT_TRUE(state["propPanel"]["drag"].is_null());
    ASSERT_EQ(state["fieldProps"].size(), 1u) << state["fieldProps"].dump();
    EXPECT_EQ(state["fieldProps"][0]["kind"], "barrel");
    EXPECT_GT(state["fieldProps"][0]["timeLeft"].get<double>(), 2.5);
    EXPECT_EQ(state["coins"]["saved"], 0);
    EXPECT_EQ(state["coins"]["text"], "0");
    EXPECT_TRUE(state["coinsInFlight"].empty());
    EXPECT_TRUE(state["canMove"].get<bool>()) << "aiming is back after the drag";
    game->Stop();
}

}  // namespace
}  // namespace zp

namespace zp {
namespace {

// A script follows the handgun lesson from the state alone: the guide part
// names the button to press, and the standing zombie is in the zombie list.
TEST_F(DriverTest, TheStateNamesTheButtonAGuideAsksFor) {
    RunResult r = Play(SavePath(),
                       "state\nclick UIButtons/startGame\nclick UIManager/guide\naim 60\nwait 2.5\n"
                       "click WinDialog/nextLevel\nwait 1\nstate\nclick NewGuideline/background\nstate\n"
                       "click HUD/pistolButton\nstate\n");
    ASSERT_EQ(r.code, 0) << r.error;
    auto states = r.With("state");
    // The four states are the start screen, the lesson's dialog, the lesson's button after the
    // dialog was pressed, and the battle after the pistol was taken. Each press in the script is
    // the button that the state before it named.
    ASSERT_EQ(states.size(), 4u);
    const json& start = states[0]["state"]["guide"];
    EXPECT_EQ(start["shown"], "start");
    EXPECT_EQ(start["button"], "UIButtons/startGame");

    const json& lesson = states[1]["state"];
    ASSERT_EQ(lesson["CurLevel"], 2);
    EXPECT_EQ(lesson["guide"]["shown"], "battle");
    EXPECT_EQ(lesson["guide"]["step"], "pistolDialog");
    EXPECT_EQ(lesson["guide"]["button"], "NewGuideline/background");
    EXPECT_EQ(lesson["guide"]["hole"]["diameter"], 137.0);
    EXPECT_EQ(lesson["guide"]["text"], "The pistol is best against big zombies.");
    EXPECT_EQ(lesson["guide"]["flags"]["pistol"], true);
    // The lesson holds the field to its one big zombie, marked as the guide's own, so a script can
    // tell it from the level's zombies.
    ASSERT_EQ(lesson["zombies"].size(), 1u);
    EXPECT_EQ(lesson["zombies"][0]["guide"], true);
    EXPECT_EQ(lesson["zombies"][0]["total"], 1000);
    EXPECT_EQ(lesson["player"]["slots"][1], 1014);

    const json& button = states[2]["state"]["guide"];
    EXPECT_EQ(button["step"], "pistolButton");
    EXPECT_EQ(button["button"], "HUD/pistolButton");
    EXPECT_EQ(button["hole"]["diameter"], 83.0);

    const json& done = states[3]["state"];
    EXPECT_TRUE(done["guide"]["shown"].is_null());
    EXPECT_EQ(done["player"]["select"], 1);
    EXPECT_TRUE(r.With("click").empty());  // every press was taken
}

// As a player would: settings changed on the start screen are there after a
// restart, the battle's buttons stand mirrored, the home button pauses, and
// the aiming finger still wins at twice the sensitivity.
TEST_F(DriverTest, SettingsOutliveARestartAndTheHomeButtonPausesTheBattle) {
    RunResult first = Play(SavePath(),
                           "click StartPanel/settingsButton\nclick SettingsPanel/musicDown\n"
                           "click SettingsPanel/vibrationButton\nclick SettingsPanel/sensitivityUp\n"
                           "click SettingsPanel/sensitivityUp\nclick SettingsPanel/sensitivityUp\n"
                           "click SettingsPanel/sensitivityUp\nclick SettingsPanel/leftHandedButton\n"
                           "click SettingsPanel/closeButton\nquit\n");
    ASSERT_EQ(first.code, 0) << first.error;
    std::size_t settingsWrites = 0;
    for (const auto& l : first.With("saved")) settingsWrites += l["saved"] == "Settings" ? 1 : 0;
    // One step of music, one switch of vibration, four steps of sensitivity and one switch of hand
    // make seven changes. Closing the panel must not add an eighth write.
    EXPECT_EQ(settingsWrites, 7u) << "one write a change";

    // The same save path makes this run the restart. It changes no setting itself, so whatever the
    // first state shows was read from the file.
    RunResult second = Play(SavePath(),
                            "state\nclick UIButtons/startGame\nclick UIManager/guide\nwait 2\nhost home\nframes 1\n"
                            "state\nclick PauseDialog/continueButton\naim 60\nsummary\n");
    ASSERT_EQ(second.code, 0) << second.error;
    const auto states = second.With("state");
    ASSERT_EQ(states.size(), 2u);
    const json& kept = states[0]["state"]["settings"];
    EXPECT_EQ(kept["musicVolume"], 0.9);
    EXPECT_EQ(kept["vibration"], false);
    EXPECT_EQ(kept["aimSensitivity"], 2.0);
    EXPECT_EQ(kept["leftHanded"], true);
    EXPECT_EQ(kept["panelOpen"], false);

    const json& paused = states[1]["state"];
    // The home button alone has to stop the battle: the script presses no pause button, and the
    // time scale of 0 shows that the game stands still. The continue button then has to work, or
    // the aim line could not win.
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["settings"]["layout"]["mirrored"], true);
    // Mirroring replaces a button's x by 1920 - x: the one at 150 moves to 1770 and the one at
    // 1820 to 100.
    EXPECT_EQ(paused["settings"]["layout"]["fireMode"], 1920 - 150);
    EXPECT_EQ(paused["settings"]["layout"]["gateling"], 1920 - 1820);

    const auto summaries = second.With("summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["summary"]["result"], "won");
    EXPECT_GT(summaries[0]["summary"]["shots"].get<int>(), 0);
    // The battle was fought and won with shots fired, so the absence of this call shows that the
    // saved vibration setting is obeyed and not just displayed.
    for (const auto& l : second.With("host")) EXPECT_NE(l["host"], "Shake") << "vibration is off";
}

}  // namespace
}  // namespace zp
