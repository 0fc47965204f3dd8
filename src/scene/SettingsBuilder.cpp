/*
 * Builds the settings dialog with its gear buttons, and lists the battle elements that the
 * left-handed layout mirrors. BuildSettingsPanel makes one row for each setting, and Stepper and
 * Switch write the new buttons and value texts straight into the references of SettingsPanel,
 * which is how that component gets hold of them. The value texts start empty, and nothing here
 * reads or changes a setting. Positions are centres measured from the parent's lower left corner,
 * with y upwards.
 */
#include "scene/SettingsBuilder.h"

#include <string>

#include "flow/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LeftHandedLayout.h"
#include "scene/Captions.h"
#include "scene/UiKit.h"

namespace zp {
namespace {

constexpr Vector2 kScreen{1920.0f, 1080.0f};
constexpr Vector2 kPanelSize{1100.0f, 920.0f};
// Rows count downwards from here: index 0 is at 720 and index 6 at 720 - 6 * 95 = 150. With
// buttons 90 high, the gap of 95 leaves 5 between rows.
constexpr float kFirstRowY = 720.0f;
constexpr float kRowGap = 95.0f;

struct Row {
    GameObject* panel;
    float y;
};

Row MakeRow(GameObject* panel, int index, const std::string& name, const std::string& caption,
            const std::string& cnCaption) {
    const float y = kFirstRowY - kRowGap * static_cast<float>(index);
    Text* label = ui::Label(panel, name + "Label", {290, y}, {420, 70}, caption, 40);
    label->alignment = TextAnchor::MiddleLeft;
    Translate(label, cnCaption);
    return {panel, y};
}

// A value between a minus and a plus button.
void Stepper(Row row, const std::string& name, Ref<Button>& down, Ref<Button>& up, Ref<Text>& value) {
    // Fills the caller's references. The buttons at 620 and 960 and the value between them span x
    // from 565 to 1015, the same as the single button of a Switch, so the rows line up.
    down = ui::MakeButton(row.panel, name + "Down", {620, row.y}, {110, 90}, "-", ui::kGrey);
    value = ui::Label(row.panel, name + "Value", {790, row.y}, {220, 70}, "", 42, ui::kAccent);
    up = ui::MakeButton(row.panel, name + "Up", {960, row.y}, {110, 90}, "+", ui::kGrey);
}

// A button that shows the value it switches.
void Switch(Row row, const std::string& name, Ref<Button>& button, Ref<Text>& value) {
    button = ui::MakeButton(row.panel, name, {790, row.y}, {450, 90}, "", ui::kPanel);
    // A child of the button, so the position counts from the button's corner: {225, 45} is the
    // middle of 450 by 90.
    value = ui::Label(button->gameObject(), "value", {225, 45}, {430, 80}, "", 40, ui::kAccent);
}

Button* Gear(GameObject* parent, Vector2 centre, Vector2 size, SettingsPanel* panel) {
    Button* gear = ui::MakeButton(parent, "settingsButton", centre, size, "", ui::kGrey, "icon_gear");
    // The handler keeps a plain pointer, so the panel has to live as long as the gear can be
    // clicked.
    gear->onClick.Add([panel] { panel->Open(); });
    return gear;
}

}  // namespace

SettingsPanel* BuildSettingsPanel(GameObject* hub, GameObject* startPanel, GameObject* pausePanel) {
    GameObject* root = ui::Group(hub, "SettingsPanel");
    auto* settings = root->AddComponent<SettingsPanel>();
    // Everything visible goes under this child, and only this child is hidden at the end. The
    // component sits on the root above it and so stays on an active object while the dialog is
    // closed.
    GameObject* content = ui::Group(root, "content");
    ui::Picture(content, "Dim", kScreen / 2, kScreen, "dim", ui::kDim);
    // Opaque: it opens over the pause dialog, whose captions must not show through.
    constexpr Color kOpaquePanel{ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 1.0f};
    GameObject* panel = ui::Picture(content, "Panel", kScreen / 2, kPanelSize, "panel", kOpaquePanel)->gameObject();
    Translate(ui::Label(panel, "Title", {550, 850}, {900, 100}, "SETTINGS", 64, ui::kAccent), "设置");

    Stepper(MakeRow(panel, 0, "music", "Music", "音乐"), "music", settings->musicDown, settings->musicUp,
            settings->musicValue);
    Stepper(MakeRow(panel, 1, "effects", "Effects", "音效"), "effects", settings->effectsDown, settings->effectsUp,
            settings->effectsValue);
    Switch(MakeRow(panel, 2, "vibration", "Vibration", "振动"), "vibrationButton", settings->vibrationButton,
           settings->vibrationValue);
    Stepper(MakeRow(panel, 3, "sensitivity", "Aim sensitivity", "瞄准灵敏度"), "sensitivity",
            settings->sensitivityDown, settings->sensitivityUp, settings->sensitivityValue);
    Switch(MakeRow(panel, 4, "leftHanded", "Layout", "按键布局"), "leftHandedButton", settings->leftHandedButton,
           settings->leftHandedValue);
    Switch(MakeRow(panel, 5, "frameRate", "Frame rate", "帧率"), "frameRateButton", settings->frameRateButton,
           settings->frameRateValue);
    Switch(MakeRow(panel, 6, "graphics", "Graphics", "画质"), "graphicsButton", settings->graphicsButton,
           settings->graphicsValue);
    settings->closeButton = ui::MakeButton(panel, "closeButton", {550, 65}, {320, 90}, "CLOSE", ui::kGreen);
    TranslateButton(settings->closeButton.Get(), "关闭");
    settings->content = content;
    content->SetActive(false);

    // Top left of the start screen; beside the pause dialog's title.
    Gear(startPanel, {90, 990}, {110, 110}, settings);
    // The pause panel may be null; then only the start screen gets a gear. Both gears open the
    // same dialog.
    if (pausePanel) Gear(pausePanel, {920, 560}, {100, 100}, settings);
    return settings;
}

void BuildLeftHandedLayout(GameObject* gamePanel) {
    // Paths are relative to the game panel. An element that is renamed or moved to another parent
    // must be changed here too, or it keeps its right-handed place.
    static const char* const kMirrored[] = {
        "HUD/UIShootMode/singleButton", "HUD/UIShootMode/modeCaption", "HUD/BulletsCountUI",
        "HUD/rifleButton",              "HUD/pistolButton",            "HUD/shotgunButton",
        "HUD/gateling",                 "HUD/protectiveScreen",        "HUD/power",
        "HUD/gatelingPrice",            "HUD/protectiveScreenPrice",   "HUD/powerPrice",
        "HUD/killStreak/back",          "HUD/killStreak/caption",      "HUD/killStreak/text",
        "HUD/killStreak/track",         "HUD/killStreak/slider",       "PropTooltip/blackHoleUI",
        "PropTooltip/frozenUI",         "PropTooltip/marshUI",         "PropTooltip/molotovUI",
        "PropTooltip/powerGridUI",      "PropTooltip/cylindricalPileUI", "propTooltiptransform",
    };
    auto* layout = gamePanel->AddComponent<LeftHandedLayout>();
    for (const char* path : kMirrored) {
        GameObject* object = gamePanel->Find(path);
        // One null covers both cases, no such object and an object without a RectTransform. Either
        // is logged and skipped, so the remaining elements are still mirrored.
        auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            Log::Error("the left-handed layout finds no element {}", path);
            continue;
        }
        layout->mirrored.push_back(rect);
    }
}

}  // namespace zp
