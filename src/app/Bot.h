#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "app/Aimer.h"
#include "app/BotShop.h"
#include "app/BotKindWatch.h"

namespace zp {

class Driver;
class Game;

// A player for long unattended runs (the soak, the kill test and the
// level run): it plays headless through the driver's own commands, as a
// script would, reading the game's state report to decide. It starts
// battles, drags the crosshair onto the nearest zombie's head and holds the
// finger down to fire, revives once per lost battle with a video, and takes
// the next level after a win. For long runs it also lets every fourth
// battle go to show losses, goes home now and then and takes the triple
// reward. Props that reach the prop panel it drags onto the zombie nearest
// the post. A weapon offered after a battle it takes every other time (the
// video watched) and declines otherwise; with the shop plan it declines
// them all, goes to the start screen after every battle and upgrades its
// weapons there (BotShop). A JSON line per battle and a summary at the end.
//
// It stops with an error when a battle does not end within kBattleLimit
// seconds of game time or when a zombie with no hit points left is still on
// the field: both mean a level that can hang.
class Bot {
public:
    static constexpr double kBattleLimit = 600.0;  // game seconds

    struct Plan {
        double seconds = 0;  // real seconds of play; 0: no limit
        // > 0: play every battle to win, from the saved level until this
        // level is passed (at most kBattlesPerLevel battles a level).
        int untilLevel = 0;
        // With untilLevel: shop on the weapon screen between battles;
        // focused, on its rifles first (BotShop).
        bool shop = false;
        bool shopFocused = false;
        // Level runs only (untilLevel > 0): start at this level (0: the
        // saved one); play at the player table's top level with the hit
        // points refilled after every physics step; hold the
        // table's strongest rifle at its top level; never use props, and
        // check every zombie's kind rules (BotKindWatch).
        int fromLevel = 0;
        bool fullHP = false;
        bool bestRifle = false;
        bool shootOnly = false;
        // How well it aims and how quickly it reacts (Aimer::Skill); the
        // default is a perfect shot.
        Aimer::Skill skill = {};
    };
    static constexpr int kBattlesPerLevel = 6;
    static constexpr int kDecisionFrames = 2;  // it looks and acts every other frame

    struct Figures {
        long battles = 0;
        long wins = 0;
        long losses = 0;
        long revives = 0;
        long homes = 0;       // returns to the start screen
        long propsUsed = 0;   // props dragged onto the field
        long offersTaken = 0;     // weapon offers watched
        long offersDeclined = 0;
        long frames = 0;
        int highestLevel = 0;
        std::set<int> levels;  // every level played
        long rssStartKb = 0;   // resident memory after start-up
        long rssEndKb = 0;
        double longestBattle = 0;  // game seconds
    };

    Bot(Game& game, Driver& driver, std::ostream& out);

    // Plays as planned. 0, or 2 with `error` set when a command the bot gave
    // was refused or a level hung (a fault of the bot or the game).
    int Run(const Plan& plan, std::string& error);
    int Run(double seconds, std::string& error) { return Run(Plan{seconds, 0}, error); }

    const Figures& figures() const { return figures_; }

    // The process's resident memory in KB (from /proc/self/statm).
    static long ResidentKb();

private:
    bool Act(std::string& error);
    bool Watch(const struct BotView& view, std::string& error);
    bool Command(const std::string& line, std::string& error);
    bool Fight(const struct BotView& view, std::string& error);
    // Drags a prop from the panel when one is there; false when it did nothing.
    bool UseProp(const struct BotView& view, bool& acted, std::string& error);
    // Answers an open weapon offer; false when none is open.
    bool AnswerOffer(const struct BotView& view, bool& handled, std::string& error);
    void BattleOver(const struct BotView& view, const char* result);

    Game& game_;
    Driver& driver_;
    std::ostream& out_;
    Figures figures_;
    bool inBattle_ = false;
    bool idle_ = false;           // this battle the bot lets the zombies through
    bool revived_ = false;        // this battle's revive is used
    bool videoPending_ = false;   // a rewarded video was asked for
    bool lostSeen_ = false;
    Aimer aimer_;
    Plan plan_;
    BotKindWatch kindWatch_{BotKindWatch::Limits{}};
    int level_ = 0;
    int untilLevel_ = 0;
    bool done_ = false;        // the planned level is passed
    double battleStart_ = 0;   // game time the battle began
    long coinsAtStart_ = 0;    // saved coins when the battle began
    int lastHp_ = 0;           // hit points at the last look in battle (a win refills them)
    long battlesThisLevel_ = 0;
    double lastProp_ = -1e9;   // game time of the last prop used
    bool shopPlan_ = false;
    bool shopPending_ = false;  // a visit to the weapon screen is due
    BotShop shop_;
};

}  // namespace zp
