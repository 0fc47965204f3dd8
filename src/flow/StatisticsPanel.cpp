/*
 * Turns the recorded statistics into the texts of the panel. Show has Fill rewrite every column
 * before the panel appears, so the numbers are those of the moment of opening and do not move
 * while it stands open. A table is a set of separate multi-line texts, which match up only because
 * each row adds one line to every column.
 */
#include "flow/StatisticsPanel.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/Statistics.h"
#include "data/WeaponConfig.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponNames.h"

namespace zp {
namespace {

struct KindCaption {
    const char* english;
    const char* chinese;
};

// Kinds 1 to 5 are the plain walkers; 6 on are the special kinds.
constexpr KindCaption kKinds[Statistics::kKinds] = {
    {"Walker 1", "普通僵尸1"},    {"Walker 2", "普通僵尸2"},      {"Walker 3", "普通僵尸3"},
    {"Walker 4", "普通僵尸4"},    {"Walker 5", "普通僵尸5"},      {"Teleporter", "瞬移僵尸"},
    {"Gas-bomb thrower", "毒气僵尸"}, {"Healer", "治疗僵尸"},     {"Shield carrier", "盾牌僵尸"},
    {"Sprinter", "冲刺僵尸"},     {"Burning zombie", "火焰僵尸"}, {"Splitter", "分裂僵尸"},
    {"Coin carrier", "金币僵尸"}, {"Speed aura", "加速光环"},     {"Invincibility aura", "无敌光环"},
    {"Invisibility aura", "隐身光环"},
};

void Set(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// A recorded weapon without a configuration keeps its row, under a name made from its number, such
// as "Weapon 7".
std::string WeaponName(std::int32_t id, bool chinese) {
    if (const WeaponConfig* weapon = ResourceManager::GetAllWeaponConfig().GetWeaponConfig(id)) {
        return std::string(DisplayName(*weapon, chinese));
    }
    return chinese ? Format("武器{}", id) : Format("Weapon {}", id);
}

}  // namespace

void StatisticsPanel::OnEnable() {
    if (openButton) WhileEnabled(openButton->onClick.Connect([this] { Show(); }));
    if (closeButton) WhileEnabled(closeButton->onClick.Connect([this] { Hide(); }));
}

void StatisticsPanel::Show() {
    if (SoundManager::Instance) SoundManager::Instance->PlayUIButton();
    Fill();
    if (panel) panel->SetActive(true);
}

void StatisticsPanel::Hide() {
    if (SoundManager::Instance) SoundManager::Instance->PlayUIButton();
    if (panel) panel->SetActive(false);
}

// Looks at the panel's own flag, so it stays true while a parent of the panel is hidden.
bool StatisticsPanel::IsOpen() const { return panel && panel->activeSelf(); }

void StatisticsPanel::Fill() {
    const bool cn = GameData::IsChinese();
    const PlayerStatistics& stats = Statistics::record;
    std::string names = cn ? "武器" : "Weapon", shotLines = cn ? "射击" : "Shots", hitLines = cn ? "命中" : "Hits",
                headLines = cn ? "爆头" : "Head shots", accuracyLines = cn ? "命中率" : "Accuracy",
                shareLines = cn ? "爆头率" : "Head-shot share";
    // Each pass must add exactly one line to all six strings; leaving one out for a weapon would
    // shift the numbers below it against their names.
    for (const WeaponStatistics& weapon : stats.weapons) {
        names += "\n" + WeaponName(weapon.id, cn);
        shotLines += "\n" + std::to_string(weapon.shots);
        hitLines += "\n" + std::to_string(weapon.hits);
        headLines += "\n" + std::to_string(weapon.headShots);
        accuracyLines += "\n" + Percent(weapon.hits, weapon.shots);
        // The share is taken of the hits, not of the shots: 100 shots, 50 hits and 10 head shots
        // give 50% accuracy and a 20% share.
        shareLines += "\n" + Percent(weapon.headShots, weapon.hits);
    }
    // Only the name column gets this line; the others keep just their headings.
    if (stats.weapons.empty()) names += cn ? "\n还没有开过枪" : "\nNo shots yet";
    Set(weaponNames, names);
    Set(shots, shotLines);
    Set(hits, hitLines);
    Set(headShots, headLines);
    Set(accuracy, accuracyLines);
    Set(headShare, shareLines);

    // Fills one half of the kinds, starting at `from`. The name column carries the heading, and
    // the single space holds that line free in the kill column. The halves rest on an even kKinds:
    // with 16 they are 1 to 8 and 9 to 16, while an odd count would drop the last kind.
    auto kinds = [&](int from, const Ref<Text>& nameColumn, const Ref<Text>& killColumn) {
        std::string kindLines = cn ? "击杀" : "Kills", killLines = " ";
        for (int kind = from; kind < from + Statistics::kKinds / 2; ++kind) {
            kindLines += "\n" + KindName(kind, cn);
            killLines += "\n" + std::to_string(Statistics::Kills(kind));
        }
        Set(nameColumn, kindLines);
        Set(killColumn, killLines);
    };
    kinds(1, kindNames, kindKills);
    kinds(1 + Statistics::kKinds / 2, moreKindNames, moreKindKills);

    // Captions and values are two texts matched by line alone, so a new total has to go into both
    // languages here and into the same place in the Format call below.
    Set(overallNames, cn ? "总击杀\n最高连杀\n通过关卡\n游戏时间\n获得金币\n花费金币"
                         : "Kills\nBest kill streak\nLevels passed\nTime played\nCoins earned\nCoins spent");
    Set(overall, Format("{}\n{}\n{}\n{}\n{}\n{}", Statistics::TotalKills(), stats.bestKillStreak, stats.levelsPassed,
                        PlayTime(stats.secondsPlayed, cn), stats.coinsEarned, stats.coinsSpent));
}

std::string StatisticsPanel::Percent(std::int64_t part, std::int64_t whole) {
    // Also keeps the division below from dividing by zero, for a weapon fired without a hit, say.
    if (whole <= 0) return "-";
    return Format("{}%", part * 100 / whole);
}

std::string StatisticsPanel::PlayTime(double seconds, bool chinese) {
    // Negative times and NaN fail the comparison and count as 0. The cap keeps a huge or infinite
    // value within what the 64-bit integer can hold, since the cast is undefined beyond that.
    const std::int64_t total = seconds > 0 ? static_cast<std::int64_t>(std::floor(std::min(seconds, 1e15))) : 0;
    // 3725 s gives h = 1, min = 62 % 60 = 2 and s = 5, shown as "1 h 02 min": from one hour on the
    // seconds are dropped.
    const std::int64_t h = total / 3600, min = total / 60 % 60, s = total % 60;
    if (chinese) {
        if (h > 0) return Format("{}小时{:02}分", h, min);
        if (min > 0) return Format("{}分{:02}秒", min, s);
        return Format("{}秒", s);
    }
    if (h > 0) return Format("{} h {:02} min", h, min);
    if (min > 0) return Format("{} min {:02} s", min, s);
    return Format("{} s", s);
}

std::string StatisticsPanel::KindName(int qiality, bool chinese) {
    // Kinds count from 1 and the table from 0, so kind 6 reads entry 5, the teleporter. A number
    // outside the table comes back as plain digits instead of reading past its end.
    if (qiality < 1 || qiality > Statistics::kKinds) return std::to_string(qiality);
    const KindCaption& caption = kKinds[qiality - 1];
    return chinese ? caption.chinese : caption.english;
}

}  // namespace zp
