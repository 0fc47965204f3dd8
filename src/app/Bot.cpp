#include "app/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/StateReport.h"
#include "platform/storage/JsonRecord.h"

namespace zp {

// What the bot reads of the state report.
struct BotView {
    OrderedJson state;
    bool Dialog(const char* name) const {
        for (const auto& d : state["dialogs"]) {
            if (d == name) return true;
        }
        return false;
    }
    bool Shown(const char* dialog, const char* button) const {
        const OrderedJson& r = state["resultDialogs"];
        return r.contains(dialog) && r[dialog].value(button, false);
    }
};

namespace {

constexpr int kDecisionFrames = 2;     // the bot looks and acts every other frame
constexpr float kStep = 60.0f;         // the longest drag per decision, pixels
constexpr float kMargin = 60.0f;       // the finger lifts and grips again near the edges

}  // namespace

Bot::Bot(Game& game, Driver& driver, std::ostream& out) : game_(game), driver_(driver), out_(out) {}

long Bot::ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Bot::Command(const std::string& line, std::string& error) {
    bool quit = false;
    if (!driver_.Execute(line, quit, error)) {
        error = "the bot's line \"" + line + "\": " + error;
        return false;
    }
    return true;
}

int Bot::Run(double seconds, std::string& error) {
    using Clock = std::chrono::steady_clock;
    figures_.rssStartKb = ResidentKb();
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        if (!Act(error)) return 2;
        if (!Command("frames " + std::to_string(kDecisionFrames), error)) return 2;
        figures_.frames += kDecisionFrames;
    }
    if (fingerDown_ && !Command("up", error)) return 2;
    figures_.rssEndKb = ResidentKb();
    OrderedJson summary = {{"battles", figures_.battles},     {"wins", figures_.wins},
                    {"losses", figures_.losses},       {"revives", figures_.revives},
                    {"homes", figures_.homes},         {"levelsPlayed", figures_.levels.size()},
                    {"highestLevel", figures_.highestLevel}, {"frames", figures_.frames},
                    {"rssStartKb", figures_.rssStartKb}, {"rssEndKb", figures_.rssEndKb}};
    // Where the game stood at the end, to tell a stuck bot from a busy one.
    const OrderedJson last = StateReport(game_.scene());
    summary["end"] = {{"dialogs", last["dialogs"]}, {"timeScale", last["timeScale"]}, {"CurLevel", last["CurLevel"]},
                      {"battlePanel", last["battlePanel"]}, {"zombies", last["zombies"]}, {"player", last["player"]}};
    out_ << OrderedJson{{"bot", "summary"}, {"figures", summary}}.dump() << '\n';
    out_.flush();
    return 0;
}

void Bot::BattleOver(const char* result) {
    inBattle_ = false;
    out_ << OrderedJson{{"bot", "battle"}, {"level", level_}, {"result", result}, {"rssKb", ResidentKb()}}.dump() << '\n';
    out_.flush();
}

bool Bot::Act(std::string& error) {
    BotView view{StateReport(game_.scene())};
    const OrderedJson& s = view.state;
    if (videoPending_) {
        // The host app answers the rewarded video: watched to the end.
        videoPending_ = false;
        return Command("host complete", error);
    }
    // Dialogs first: a finger held under one does nothing.
    const bool win = view.Dialog("WinDialog"), lost = view.Dialog("LoserDialog");
    if ((win || lost || view.Dialog("guide")) && fingerDown_) {
        fingerDown_ = false;
        return Command("up", error);
    }
    if (view.Dialog("guide")) return Command("click UIManager/guide", error);
    if (win) {
        if (inBattle_) {
            ++figures_.wins;
            BattleOver("won");
        }
        if (!view.Shown("win", "nextLevel")) return true;  // the buttons come after a moment
        const long w = figures_.wins;
        if (w % 7 == 0 && view.Shown("win", "tripleButton")) {
            videoPending_ = true;
            ++figures_.homes;
            return Command("click WinDialog/tripleButton", error);
        }
        if (w % 5 == 0) {
            ++figures_.homes;
            return Command("click WinDialog/startGameButton", error);
        }
        return Command("click WinDialog/nextLevel", error);
    }
    if (lost) {
        if (!lostSeen_) {
            lostSeen_ = true;
            ++figures_.losses;
        }
        if (!revived_ && view.Shown("loser", "resurgence")) {
            revived_ = true;
            ++figures_.revives;
            videoPending_ = true;
            lostSeen_ = false;
            return Command("click LoserDialog/resurgence", error);
        }
        if (view.Shown("loser", "continueGame")) {
            BattleOver("lost");
            ++figures_.homes;
            return Command("click LoserDialog/continueGame", error);
        }
        return true;
    }
    if (s.value("startPanel", false) && !s.value("battlePanel", false)) {
        return Command("click UIButtons/startGame", error);
    }
    if (!s.value("battlePanel", false)) return true;
    if (!inBattle_) {
        // A new battle (from the start screen or the next-level button).
        inBattle_ = true;
        revived_ = false;
        lostSeen_ = false;
        ++figures_.battles;
        idle_ = figures_.battles % 4 == 0;
        level_ = s.value("CurLevel", 0);
        figures_.levels.insert(level_);
        figures_.highestLevel = std::max(figures_.highestLevel, level_);
    }
    return Fight(view, error);
}

bool Bot::Fight(const BotView& view, std::string& error) {
    const OrderedJson& s = view.state;
    if (idle_ && !revived_) {
        if (fingerDown_) {
            fingerDown_ = false;
            return Command("up", error);
        }
        return true;
    }
    // The nearest living zombie's head on the screen.
    const OrderedJson& crosshair = s["player"]["crosshair"];
    const float cx = crosshair[0].get<float>(), cy = crosshair[1].get<float>();
    float bestX = 0, bestY = 0, best = 1e30f;
    for (const auto& z : s["zombies"]) {
        if (!z.contains("headScreen") || z["hp"].get<int>() <= 0) continue;
        const float x = z["headScreen"][0].get<float>(), y = z["headScreen"][1].get<float>();
        if (x < 0 || x > 1920 || y < 0 || y > 1080) continue;
        const float d = std::hypot(x - cx, y - cy);
        if (d < best) {
            best = d;
            bestX = x;
            bestY = y;
        }
    }
    if (!fingerDown_) {
        fingerDown_ = true;
        fingerX_ = 960;
        fingerY_ = 540;
        return Command("down 960 540", error);
    }
    if (best > 1e29f) return true;  // nothing to aim at: hold still
    float dx = std::clamp(bestX - cx, -kStep, kStep);
    float dy = std::clamp(bestY - cy, -kStep, kStep);
    if (std::fabs(dx) < 1 && std::fabs(dy) < 1) return true;  // on target: the weapon fires
    const float x = fingerX_ + dx, y = fingerY_ + dy;
    if (x < kMargin || x > 1920 - kMargin || y < kMargin || y > 1080 - kMargin) {
        // Lift and grip again in the middle.
        fingerDown_ = false;
        return Command("up", error);
    }
    fingerX_ = x;
    fingerY_ = y;
    return Command("move " + std::to_string(x) + " " + std::to_string(y), error);
}

}  // namespace zp
