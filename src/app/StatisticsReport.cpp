/*
 * Writes the player's statistics into the state report, first as numbers from the record in memory
 * and then as the text of the statistics panel. Having both lets a reader compare what was counted
 * with what the panel shows. Shares are worked out here from the raw counts, and the panel's part
 * is added only when the scene holds one.
 */
#include "app/StatisticsReport.h"

#include <cmath>
#include <sstream>
#include <string>

#include "app/HeldLookup.h"
#include "data/Statistics.h"
#include "flow/StatisticsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace zp {
namespace {

// A share in per cent with two decimals; null without a whole.
OrderedJson Share(std::int32_t part, std::int32_t whole) {
    if (whole <= 0) return nullptr;
    // The 10000.0 makes the whole sum run in double, so nothing is cut off or overflows: 1 of 3
    // gives 3333.33, then 3333, then 33.33.
    return std::round(10000.0 * part / whole) / 100.0;
}

// Each line of a column becomes one array element, and blank lines in between are kept so that
// rows still match across columns. A final line break adds no extra element. A missing label and
// an empty text both give an empty array.
OrderedJson Lines(const Ref<Text>& label) {
    OrderedJson lines = OrderedJson::array();
    if (!label) return lines;
    std::istringstream text(label->text);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

}  // namespace

void AddStatisticsState(Scene& scene, OrderedJson& state) {
    const PlayerStatistics& stats = Statistics::record;
    OrderedJson out = OrderedJson::object();
    OrderedJson weapons = OrderedJson::array();
    for (const WeaponStatistics& w : stats.weapons) {
        weapons.push_back({{"id", w.id},
                           {"shots", w.shots},
                           {"hits", w.hits},
                           {"headShots", w.headShots},
                           {"accuracy", Share(w.hits, w.shots)},
                           {"headShotShare", Share(w.headShots, w.hits)}});
    }
    out["weapons"] = std::move(weapons);
    OrderedJson kills = OrderedJson::object();
    for (const KindKills& kind : stats.kills) {
        // Kinds without kills are left out, so a missing key means none. The number is turned into
        // a string because JSON keys must be strings.
        if (kind.kills > 0) kills[std::to_string(kind.qiality)] = kind.kills;
    }
    out["kills"] = std::move(kills);
    out["totalKills"] = Statistics::TotalKills();
    out["bestKillStreak"] = stats.bestKillStreak;
    out["levelsPassed"] = stats.levelsPassed;
    out["secondsPlayed"] = std::round(stats.secondsPlayed * 100.0) / 100.0;
    out["coinsEarned"] = stats.coinsEarned;
    out["coinsSpent"] = stats.coinsSpent;
    out["unsaved"] = Statistics::Unsaved();
    if (const StatisticsPanel* panel = FindHeld<StatisticsPanel>(scene)) {
        OrderedJson columns = OrderedJson::object();
        const std::pair<const char*, const Ref<Text>*> texts[] = {
            {"weaponNames", &panel->weaponNames}, {"shots", &panel->shots},
            {"hits", &panel->hits},               {"headShots", &panel->headShots},
            {"accuracy", &panel->accuracy},       {"headShare", &panel->headShare},
            {"kindNames", &panel->kindNames},     {"kindKills", &panel->kindKills},
            {"moreKindNames", &panel->moreKindNames}, {"moreKindKills", &panel->moreKindKills},
            {"overallNames", &panel->overallNames},   {"overall", &panel->overall}};
        for (const auto& [name, label] : texts) columns[name] = Lines(*label);
        out["panel"] = {{"open", panel->IsOpen()}, {"columns", std::move(columns)}};
    }
    state["statistics"] = std::move(out);
}

}  // namespace zp
