/*
 * Builds the button that opens the statistics and the panel itself, then hands the buttons and the
 * column labels to a StatisticsPanel component. That component sits on an outer group that stays
 * active, while everything visible sits in an inner group that starts switched off. The columns
 * are created empty, one label per column rather than per cell, so rows line up only because
 * neighbouring columns share their top edge and font size.
 */
#include "scene/StatisticsPanelBuilder.h"

#include <string>

#include "flow/StatisticsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/Captions.h"
#include "scene/UiKit.h"

namespace zp {
namespace {

constexpr Vector2 kScreen{1920.0f, 1080.0f};
// Below the coin counter at the top of the screen.
constexpr Vector2 kPanel{1760.0f, 880.0f};
// Half of 880 above 470 puts the top edge at 910, which leaves 170 of the screen's 1080 free above
// the panel.
constexpr Vector2 kPanelCentre{960.0f, 470.0f};

// A column of lines that the panel fills, its first line a heading.
Text* Column(GameObject* panel, const std::string& name, float x, float top, Vector2 size, int fontSize,
             TextAnchor alignment, Color color = Color::White()) {
    // Labels are placed by their centre, so half the height comes off to make `top` the upper
    // edge: top 760 with height 360 gives centre 580, and the column reaches down to 400.
    Text* label = ui::Label(panel, name, {x, top - size.y / 2}, size, "", fontSize, color);
    label->alignment = alignment;
    return label;
}

}  // namespace

StatisticsPanel* BuildStatisticsPanel(GameObject* startPanel) {
    // The button first, so that the open panel's dim covers it.
    Button* open = ui::MakeButton(startPanel, "statisticsButton", {305, 990}, {260, 100}, "STATS", ui::kPanel);
    TranslateButton(open, "统计");
    GameObject* root = ui::Group(startPanel, "StatisticsPanel");
    auto* stats = root->AddComponent<StatisticsPanel>();
    stats->openButton = open;

    GameObject* panel = ui::Group(root, "Panel");
    // The dim is added before the box because later children are drawn over earlier ones.
    ui::Picture(panel, "Dim", kScreen / 2, kScreen, "dim", ui::kDim);
    GameObject* box = ui::Picture(panel, "Box", kPanelCentre, kPanel, "panel", ui::kPanel)->gameObject();
    Translate(ui::Label(box, "Title", {880, 820}, {900, 90}, "STATISTICS", 60, ui::kAccent), "统计");
    stats->closeButton = ui::MakeButton(box, "closeButton", {1590, 820}, {240, 90}, "CLOSE", ui::kGrey);
    TranslateButton(stats->closeButton.Get(), "关闭");

    // Per weapon, under the title.
    constexpr float kTableTop = 760;
    // Numbers are right aligned, so the right edges set the spacing: shots end at 620 + 95 = 715,
    // hits at 915 and headShare at 1680.
    constexpr Vector2 kNumber{190, 360};
    stats->weaponNames = Column(box, "weaponNames", 300, kTableTop, {460, 360}, 30, TextAnchor::UpperLeft, ui::kAccent);
    stats->shots = Column(box, "shots", 620, kTableTop, kNumber, 30, TextAnchor::UpperRight);
    stats->hits = Column(box, "hits", 820, kTableTop, kNumber, 30, TextAnchor::UpperRight);
    stats->headShots = Column(box, "headShots", 1040, kTableTop, {220, 360}, 30, TextAnchor::UpperRight);
    stats->accuracy = Column(box, "accuracy", 1260, kTableTop, {200, 360}, 30, TextAnchor::UpperRight);
    stats->headShare = Column(box, "headShare", 1530, kTableTop, {300, 360}, 30, TextAnchor::UpperRight);

    // Kills by kind in two blocks, the totals on the right.
    constexpr float kLowerTop = 380;
    // These blocks start 20 below the table's lower end at 400. Each name column ends where its
    // kills begin: 235 + 165 and 460 - 60 both give 400.
    constexpr Vector2 kKindName{330, 340}, kKindKills{120, 340};
    stats->kindNames = Column(box, "kindNames", 235, kLowerTop, kKindName, 28, TextAnchor::UpperLeft, ui::kAccent);
    stats->kindKills = Column(box, "kindKills", 460, kLowerTop, kKindKills, 28, TextAnchor::UpperRight);
    stats->moreKindNames = Column(box, "moreKindNames", 755, kLowerTop, kKindName, 28, TextAnchor::UpperLeft, ui::kAccent);
    stats->moreKindKills = Column(box, "moreKindKills", 980, kLowerTop, kKindKills, 28, TextAnchor::UpperRight);
    stats->overallNames = Column(box, "overallNames", 1310, kLowerTop, {340, 340}, 30, TextAnchor::UpperLeft, ui::kAccent);
    stats->overall = Column(box, "overall", 1570, kLowerTop, {220, 340}, 30, TextAnchor::UpperRight);

    stats->panel = panel;
    panel->SetActive(false);
    return stats;
}

}  // namespace zp
