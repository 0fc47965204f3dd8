#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace zp {

class Driver;
class Game;

// A player for long unattended runs (the soak and the kill test): it plays
// headless through the driver's own commands, as a script would, reading
// the game's state report to decide. It starts battles, drags the
// crosshair onto the nearest zombie's head and holds the finger down to
// fire, lets every fourth battle go to show losses, revives once per lost
// battle with a video, takes the next level or goes home after a win, and
// now and then takes the triple reward. (The weapon shop is not built yet,
// so it never shops.) A JSON line per battle and a summary at the end.
class Bot {
public:
    struct Figures {
        long battles = 0;
        long wins = 0;
        long losses = 0;
        long revives = 0;
        long homes = 0;       // returns to the start screen
        long frames = 0;
        int highestLevel = 0;
        std::set<int> levels;  // every level played
        long rssStartKb = 0;   // resident memory after start-up
        long rssEndKb = 0;
    };

    Bot(Game& game, Driver& driver, std::ostream& out);

    // Plays for `seconds` of real time. 0, or 2 with `error` set when a
    // command the bot gave was refused (a fault of the bot or the game).
    int Run(double seconds, std::string& error);

    const Figures& figures() const { return figures_; }

    // The process's resident memory in KB (from /proc/self/statm).
    static long ResidentKb();

private:
    bool Act(std::string& error);
    bool Command(const std::string& line, std::string& error);
    bool Fight(const struct BotView& view, std::string& error);
    void BattleOver(const char* result);

    Game& game_;
    Driver& driver_;
    std::ostream& out_;
    Figures figures_;
    bool inBattle_ = false;
    bool idle_ = false;           // this battle the bot lets the zombies through
    bool revived_ = false;        // this battle's revive is used
    bool videoPending_ = false;   // a rewarded video was asked for
    bool lostSeen_ = false;
    bool fingerDown_ = false;
    float fingerX_ = 960, fingerY_ = 540;
    int level_ = 0;
};

}  // namespace zp
