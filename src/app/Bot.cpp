#include "app/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "app/BotSetup.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "app/StateReport.h"
#include "data/LevelConfig.h"
#include "data/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
    // The button a battle or upgrade guide asks for ("" for none); the start
    // button's circle asks for what the bot presses anyway.
    std::string AskedButton() const {
        const OrderedJson& guide = state["guide"];
        if (!guide.is_object() || !guide["button"].is_string() || guide["shown"] == "start") return {};
        return guide["button"].get<std::string>();
    }
    bool GuideWaits() const {
        if (state["guide"].is_object() && state["guide"]["step"] == "prop") return true;
        for (const auto& z : state["zombies"]) {
            if (z.value("guide", false)) return true;
        }
        return false;
    }
    bool Shown(const char* dialog, const char* button) const {
        const OrderedJson& r = state["resultDialogs"];
        return r.contains(dialog) && r[dialog].value(button, false);
    }
};

namespace {

constexpr double kPropInterval = 2.0;  // game seconds between two props
constexpr float kMargin = Aimer::kMargin;  // props go no nearer the screen's edge
constexpr Vector2 kStreetMiddle{960.0f, 430.0f};  // a point on the road, on the screen
constexpr float kFeetBelowHead = 70.0f;  // pixels from a far zombie's head down to the ground it stands on

// The prop panel's entries in the state report and the buttons they stand for.
constexpr std::pair<const char*, const char*> kPropButtons[] = {
    {"blackHole", "blackHoleUI"}, {"frozen", "frozenUI"},   {"swamp", "marshUI"},
    {"barrel", "molotovUI"},      {"powerGrid", "powerGridUI"}, {"fence", "cylindricalPileUI"}};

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

int Bot::Run(const Plan& plan, std::string& error) {
    using Clock = std::chrono::steady_clock;
    figures_.rssStartKb = ResidentKb();
    untilLevel_ = plan.untilLevel;
    // Past the last level the game plays the last one again: the run ends there.
    int lastLevel = 0;
    for (const LevelInfo& info : ResourceManager::GetAllLevelConfig().levelInfos) {
        lastLevel = std::max(lastLevel, info.level);
    }
    if (untilLevel_ > lastLevel && lastLevel > 0) {
        out_ << OrderedJson{{"bot", "untilLevel"}, {"asked", untilLevel_}, {"lastLevel", lastLevel}}.dump() << '\n';
        untilLevel_ = lastLevel;
    }
    shopPlan_ = plan.shop && plan.untilLevel > 0;
    plan_ = plan;
    aimer_ = Aimer(plan.skill);
    shop_ = BotShop(plan.shopFocused);
    if (plan.untilLevel > 0) {
        if (plan.fromLevel > 0) StartBotAtLevel(plan.fromLevel);
        if (plan.bestRifle) ArmBotWithBestRifle();
        if (plan.fullHP) {
            RaiseBotToTopPlayerLevel();
            game_.scene().CreateObject("BotHealer")->AddComponent<BotHealer>();
        }
    }
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
    while ((plan.seconds <= 0 || Clock::now() < end) && !done_) {
        if (!Act(error)) return 2;
        if (!Command("frames " + std::to_string(Bot::kDecisionFrames), error)) return 2;
        figures_.frames += Bot::kDecisionFrames;
    }
    if (const std::string up = aimer_.Release(); !up.empty() && !Command(up, error)) return 2;
    figures_.rssEndKb = ResidentKb();
    OrderedJson summary = {{"battles", figures_.battles},     {"wins", figures_.wins},
                    {"losses", figures_.losses},       {"revives", figures_.revives},
                    {"homes", figures_.homes},         {"propsUsed", figures_.propsUsed},
                    {"offersTaken", figures_.offersTaken}, {"offersDeclined", figures_.offersDeclined},
                    {"upgrades", shop_.upgrades},      {"picks", shop_.picks},
                    {"failedUpgrades", shop_.failedUpgrades}, {"upgradesGivenUp", shop_.givenUp},
                    {"levelsPlayed", figures_.levels.size()},
                    {"highestLevel", figures_.highestLevel}, {"frames", figures_.frames},
                    {"longestBattle", std::round(figures_.longestBattle * 100.0) / 100.0},
                    {"rssStartKb", figures_.rssStartKb}, {"rssEndKb", figures_.rssEndKb}};
    // Where the game stood at the end, to tell a stuck bot from a busy one.
    const OrderedJson last = StateReport(game_.scene());
    summary["end"] = {{"dialogs", last["dialogs"]}, {"timeScale", last["timeScale"]}, {"CurLevel", last["CurLevel"]},
                      {"battlePanel", last["battlePanel"]}, {"zombies", last["zombies"]}, {"player", last["player"]}};
    out_ << OrderedJson{{"bot", "summary"}, {"figures", summary}}.dump() << '\n';
    out_.flush();
    return 0;
}

void Bot::BattleOver(const BotView& view, const char* result) {
    inBattle_ = false;
    const double seconds = game_.scene().time().time - battleStart_;
    figures_.longestBattle = std::max(figures_.longestBattle, seconds);
    const OrderedJson& player = view.state["player"];
    out_ << OrderedJson{{"bot", "battle"},
                        {"level", level_},
                        {"result", result},
                        {"seconds", std::round(seconds * 100.0) / 100.0},
                        {"rssKb", ResidentKb()},
                        {"hp", std::string(result) == "won" ? lastHp_ : player.is_object() ? player.value("hp", 0) : 0},
                        {"maxHp", player.is_object() ? player.value("maxHp", 0) : 0},
                        {"coinsAtStart", coinsAtStart_}}
                .dump()
         << '\n';
    out_.flush();
    if (untilLevel_ > 0 && std::string(result) == "won" && level_ >= untilLevel_) done_ = true;
    if (shopPlan_) shopPending_ = true;
}

bool Bot::AnswerOffer(const BotView& view, bool& handled, std::string& error) {
    const char* dialog = view.Dialog("TryOutDialog") ? "TryOutDialog" : view.Dialog("UnlockGun") ? "UnlockGun" : nullptr;
    handled = dialog != nullptr;
    if (!dialog) return true;
    const long seen = figures_.offersTaken + figures_.offersDeclined;
    if (!shopPlan_ && seen % 2 == 0) {
        ++figures_.offersTaken;
        videoPending_ = true;
        return Command("click " + std::string(dialog) + "/tryButton", error);
    }
    ++figures_.offersDeclined;
    return Command("click " + std::string(dialog) + "/closeButton", error);
}

// A level that can hang: a battle that goes on and on, or a zombie that has
// no hit points left and still stands on the field.
bool Bot::Watch(const BotView& view, std::string& error) {
    if (!inBattle_) return true;
    const double seconds = game_.scene().time().time - battleStart_;
    if (seconds > kBattleLimit) {
        error = "level " + std::to_string(level_) + " did not end within " +
                std::to_string(static_cast<int>(kBattleLimit)) + " s: " + view.state["zombies"].dump() +
                " waves " + view.state["waves"].dump() + " player " + view.state["player"].dump();
        return false;
    }
    // The kind rules hold while the battle runs, not under a dialog nor while
    // a guide holds the zombies (they are seen afresh after it).
    const bool guideHolds = view.GuideWaits();
    if (plan_.shootOnly && guideHolds) kindWatch_.Reset();
    if (plan_.shootOnly && !guideHolds && view.state["dialogs"].empty() && view.state.value("timeScale", 1.0) > 0.0) {
        std::string broken;
        if (!kindWatch_.Check(view.state["zombies"], game_.scene().time().time, broken)) {
            error = "level " + std::to_string(level_) + ": " + broken;
            return false;
        }
    }
    for (const auto& z : view.state["zombies"]) {
        if (z["hp"].get<int>() <= 0) {
            error = "level " + std::to_string(level_) + ": a zombie with " + std::to_string(z["hp"].get<int>()) +
                    " hit points is still on the field: " + z.dump();
            return false;
        }
    }
    return true;
}

bool Bot::Act(std::string& error) {
    BotView view{StateReport(game_.scene(), ReportParts::Play)};
    const OrderedJson& s = view.state;
    if (!Watch(view, error)) return false;
    if (videoPending_) {
        // The host app answers the rewarded video: watched to the end.
        videoPending_ = false;
        return Command("host complete", error);
    }
    // Dialogs first: a finger held under one does nothing.
    const bool win = view.Dialog("WinDialog"), lost = view.Dialog("LoserDialog");
    if (inBattle_ && !win && s["player"].is_object()) lastHp_ = s["player"].value("hp", 0);
    if (win || lost || view.Dialog("guide")) {
        if (const std::string up = aimer_.Release(); !up.empty()) return Command(up, error);
    }
    if (view.Dialog("guide")) return Command("click UIManager/guide", error);
    // A guide that asks for a button (the speech box, the circled weapon
    // button, the rifle list and the upgrade): pressed as a player would.
    if (const std::string asked = view.AskedButton(); !asked.empty()) {
        if (const std::string up = aimer_.Release(); !up.empty()) return Command(up, error);
        return Command("click " + asked, error);
    }
    bool offer = false;
    if (!AnswerOffer(view, offer, error)) return false;
    if (offer) return true;
    if (win) {
        if (inBattle_) {
            ++figures_.wins;
            BattleOver(view, "won");
        }
        if (!view.Shown("win", "nextLevel")) return true;  // the buttons come after a moment
        if (shopPlan_ && !done_) {
            ++figures_.homes;
            return Command("click WinDialog/startGameButton", error);
        }
        if (untilLevel_ > 0) return Command("click WinDialog/nextLevel", error);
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
            BattleOver(view, "lost");
            if (untilLevel_ > 0 && battlesThisLevel_ >= kBattlesPerLevel) done_ = true;
            ++figures_.homes;
            return Command("click LoserDialog/continueGame", error);
        }
        return true;
    }
    if (s.value("startPanel", false) && !s.value("battlePanel", false)) {
        if (shopPending_) {
            shopPending_ = false;
            shop_.Begin();
        }
        if (shop_.Busy()) {
            const int bought = shop_.upgrades;
            if (const std::string line = shop_.Next(s); !line.empty()) {
                if (shop_.upgrades != bought) {
                    out_ << OrderedJson{{"bot", "upgrade"},
                                        {"weapon", shop_.lastWeapon},
                                        {"price", shop_.lastPrice},
                                        {"coins", s["coins"].value("saved", 0L)}}
                                .dump()
                         << '\n';
                }
                return Command(line, error);
            }
        }
        return Command("click UIButtons/startGame", error);
    }
    if (!s.value("battlePanel", false)) return true;
    if (!inBattle_) {
        // A new battle (from the start screen or the next-level button).
        inBattle_ = true;
        revived_ = false;
        lostSeen_ = false;
        ++figures_.battles;
        idle_ = untilLevel_ == 0 && figures_.battles % 4 == 0;
        const int level = s.value("CurLevel", 0);
        battlesThisLevel_ = level == level_ ? battlesThisLevel_ + 1 : 1;
        level_ = level;
        battleStart_ = game_.scene().time().time;
        coinsAtStart_ = s["coins"].value("saved", 0L);
        kindWatch_.Reset();
        figures_.levels.insert(level_);
        figures_.highestLevel = std::max(figures_.highestLevel, level_);
    }
    return Fight(view, error);
}

bool Bot::Fight(const BotView& view, std::string& error) {
    // A battle let go still follows a guide: its standing zombies and the
    // prop guide hold the level until the player acts.
    if (idle_ && !revived_ && !view.GuideWaits()) {
        const std::string up = aimer_.Release();
        return up.empty() || Command(up, error);
    }
    bool acted = false;
    // Shooting only still drags the prop the prop guide waits for, as any player must.
    const bool propGuide = view.state["guide"].is_object() && view.state["guide"]["step"] == "prop";
    if ((!plan_.shootOnly || propGuide) && !UseProp(view, acted, error)) return false;
    if (acted) return true;
    const std::string line = aimer_.Next(view.state);
    return line.empty() || Command(line, error);
}

bool Bot::UseProp(const BotView& view, bool& acted, std::string& error) {
    const OrderedJson& s = view.state;
    const double now = game_.scene().time().time;
    // The prop guide holds the battle until a prop is out: no waiting then.
    const bool guided = s["guide"].is_object() && s["guide"]["step"] == "prop";
    if (!s.contains("propPanel") || (now - lastProp_ < kPropInterval && !guided)) return true;
    const char* button = nullptr;
    for (const auto& [entry, name] : kPropButtons) {
        const OrderedJson& b = s["propPanel"][entry];
        if (b.is_object() && b.value("shown", false) && b.value("count", 0) > 0) {
            button = name;
            break;
        }
    }
    if (!button) return true;
    // The living zombie nearest the post, on the screen.
    float x = 0, y = 0, nearest = 1e30f;
    for (const auto& z : s["zombies"]) {
        if (!z.contains("headScreen") || z["hp"].get<int>() <= 0) continue;
        const float hx = z["headScreen"][0].get<float>(), hy = z["headScreen"][1].get<float>() - kFeetBelowHead;
        const float depth = z["position"][2].get<float>();
        if (hx < kMargin || hx > 1920 - kMargin || hy < kMargin || hy > 1080 - kMargin || depth >= nearest) continue;
        nearest = depth;
        x = hx;
        y = hy;
    }
    if (nearest > 1e29f) {
        // No zombie to aim it at: the guide wants it on the street all the same.
        if (!guided) return true;
        x = kStreetMiddle.x;
        y = kStreetMiddle.y;
    }
    acted = true;
    // The aiming finger lets go first: the drag needs the only finger.
    if (const std::string up = aimer_.Release(); !up.empty()) return Command(up, error);
    lastProp_ = now;
    ++figures_.propsUsed;
    return Command("drag PropTooltip/" + std::string(button) + " " + std::to_string(x) + " " + std::to_string(y), error);
}

}  // namespace zp
