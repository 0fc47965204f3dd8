/*
 * Builds the canvas tree in one pass and hands back the few pieces that callers go on to wire.
 * BuildHub makes the canvas, then a hub holding the start panel, the battle panel, the dialogs and
 * the aiming guide, and last two groups directly on the canvas. Later siblings lie over earlier
 * ones, so the order of the calls is also the stacking order. Some steps also need objects from
 * earlier ones: the weapon screen takes the UIButtons, the settings take the pause dialog's panel.
 * What must not show at first is built, wired and then switched off, which leaves the start panel
 * as the opening screen.
 */
#include "scene/HubBuilder.h"

#include <string>

#include "data/LevelImageInfo.h"
#include "data/LevelManager.h"
#include "flow/HardlevelShow.h"
#include "flow/LoserDialog.h"
#include "flow/PauseDialog.h"
#include "flow/SaveNotice.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/UIButtons.h"
#include "presentation/TextAnimation.h"
#include "presentation/TextManager.h"
#include "scene/BattleHudBuilder.h"
#include "scene/Captions.h"
#include "scene/PropPanelBuilder.h"
#include "scene/TutorialBuilder.h"
#include "scene/SettingsBuilder.h"
#include "scene/StatisticsPanelBuilder.h"
#include "scene/UiKit.h"
#include "scene/WeaponScreenBuilder.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"
#include "zombies/ExplodeHead.h"

namespace zp {
namespace {

// The layout's design size. Positions below are centres measured from the parent's bottom-left
// corner with y upwards, so kScreen / 2 = {960, 540} with size kScreen covers everything.
constexpr Vector2 kScreen{1920.0f, 1080.0f};

// The markers and the number share the cell's middle, {65, 65} of 130 x 130, so each fills the
// cell. The number is made last to stay readable over whichever marker is on.
ShowLevel* LevelCell(GameObject* strip, const std::string& name, Vector2 centre) {
    Image* frame = ui::Picture(strip, name, centre, {130, 130}, "level_cell", ui::kPanel);
    GameObject* cell = frame->gameObject();
    auto* show = cell->AddComponent<ShowLevel>();
    // The three markers: past (never shown), the level being played, the ones beside it.
    show->prior = ui::Picture(cell, "prior", {65, 65}, {130, 130}, "level_prior", ui::kGrey)->gameObject();
    show->current = ui::Picture(cell, "current", {65, 65}, {130, 130}, "level_current", ui::kAccent)->gameObject();
    show->next = ui::Picture(cell, "next", {65, 65}, {130, 130}, "level_next", ui::kGrey)->gameObject();
    show->levelText = ui::Label(cell, "levelText", {65, 65}, {130, 130}, "", 56);
    return show;
}

// Dim comes before Panel so that it darkens the screen behind the panel and not the panel itself.
// The root is returned switched off; components and children can still be added to it, and
// activating the root shows the whole dialog.
GameObject* DialogRoot(GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* root = ui::Group(parent, name);
    ui::Picture(root, "Dim", kScreen / 2, kScreen, "dim", ui::kDim);
    Image* panel = ui::Picture(root, "Panel", kScreen / 2, {1000, 640}, "panel", ui::kPanel);
    ui::Label(panel->gameObject(), "Title", {500, 560}, {900, 100}, title, 64, ui::kAccent);
    root->SetActive(false);
    return root;
}

// Relies on the child name "Panel" given in DialogRoot; the two must change together.
GameObject* PanelOf(GameObject* dialog) { return dialog->Find("Panel"); }

// A way out of a result dialog: hidden until the dialog shows it.
Button* DialogButton(GameObject* panel, const std::string& name, Vector2 centre, const std::string& caption,
                     Color color) {
    Button* button = ui::MakeButton(panel, name, centre, {300, 110}, caption, color);
    button->gameObject()->SetActive(false);
    return button;
}

// The x3 button comes from MakeButton and so is visible as soon as the dialog opens, while HOME
// and NEXT come from DialogButton and wait to be shown. The member behind HOME is startGameButton.
WinDialog* BuildWinDialog(GameObject* hub, Player& player) {
    GameObject* root = DialogRoot(hub, "WinDialog", "LEVEL PASSED");
    auto* dialog = root->AddComponent<WinDialog>();
    GameObject* panel = PanelOf(root);
    dialog->HPSlider = ui::Bar(panel, "HPSlider", {500, 470}, {700, 36}, ui::kGrey, ui::kGreen);
    // Every coin amount with a coin beside it.
    auto amount = [&](const char* label, const char* caption, const char* field, float y, int size) {
        // One row across the 1000-wide panel: the caption spans x 110 to 550, the value 570 to 810
        // and the coin 824 to 876.
        ui::Label(panel, label, {330, y}, {440, 60}, caption, size);
        Text* value = ui::Label(panel, field, {690, y}, {240, 60}, "0", size, ui::kAccent);
        // Right-aligned so that a longer number grows to the left: its last digit stays at x 810,
        // 14 units from the coin.
        value->alignment = TextAnchor::MiddleRight;
        ui::Picture(panel, std::string(field) + "Coin", {850, y}, {52, 52}, "coin", Color::White())->raycastTarget = false;
        return value;
    };
    dialog->headSoht = amount("headShotLabel", "Head-shot coins", "headSoht", 390, 44);
    dialog->defeat = amount("defeatLabel", "Level coins", "defeat", 320, 44);
    dialog->total = amount("totalLabel", "Total coins", "total", 250, 48);
    // A child of the root and not of the panel, made after it, so it lies over the whole panel.
    dialog->effect = ui::Group(root, "effect");
    dialog->effect->SetActive(false);
    dialog->startGameButton = DialogButton(panel, "startGameButton", {180, 90}, "HOME", ui::kGrey);
    dialog->tripleButton = ui::MakeButton(panel, "tripleButton", {500, 90}, {300, 110}, "x3 VIDEO", ui::kAccent);
    dialog->nextLevel = DialogButton(panel, "nextLevel", {820, 90}, "NEXT", ui::kGreen);
    dialog->player = &player;
    return dialog;
}

LoserDialog* BuildLoserDialog(GameObject* hub, MonsterManager& monsterManager, Player& player) {
    GameObject* root = DialogRoot(hub, "LoserDialog", "LEVEL LOST");
    auto* dialog = root->AddComponent<LoserDialog>();
    GameObject* panel = PanelOf(root);
    GameObject* strip = ui::Group(panel, "LevelImageInfo");
    // A second LevelImageInfo, separate from the start panel's: this one is handed to the dialog,
    // the other to the LevelManager.
    auto* levels = strip->AddComponent<LevelImageInfo>();
    // Steps of 160 between cells 130 wide leave gaps of 30, centred on the panel's x of 500.
    levels->prior = LevelCell(strip, "prior", {340, 440});
    levels->current = LevelCell(strip, "current", {500, 440});
    levels->next = LevelCell(strip, "next", {660, 440});
    dialog->levelImageInfo = levels;
    dialog->slider = ui::Bar(panel, "slider", {500, 320}, {700, 36}, ui::kGrey, ui::kRed);
    dialog->text = ui::Label(panel, "text", {500, 260}, {800, 60}, "", 44);
    dialog->continueGame = DialogButton(panel, "continueGame", {180, 90}, "HOME", ui::kGrey);
    // Ten units higher than its neighbours to make room for the mark below it. The button's lower
    // edge is at 100 - 55 = 45, so the mark, centred 22 below that and 34 high, spans y 6 to 40;
    // with the button at 90 it would reach -4 and stick out of the panel.
    dialog->resurgence = ui::MakeButton(panel, "resurgence", {500, 100}, {300, 110}, "REVIVE", ui::kGreen);
    // A revive costs a video: the same mark as a boost's after its free use.
    Translate(ui::Label(dialog->resurgence->gameObject(), "video", {150, -22}, {200, 34}, "VIDEO", 26), "视频");
    dialog->upWeapon = DialogButton(panel, "upWeapon", {820, 90}, "WEAPONS", ui::kAccent);
    dialog->player = &player;
    dialog->monsterManager = &monsterManager;
    return dialog;
}

PauseDialog* BuildPauseDialog(GameObject* hub, Player& player) {
    GameObject* root = DialogRoot(hub, "PauseDialog", "PAUSED");
    auto* dialog = root->AddComponent<PauseDialog>();
    GameObject* panel = PanelOf(root);
    ui::Label(panel, "hint", {500, 360}, {900, 80}, "The zombies are waiting for you", 44);
    // Both buttons are visible from the start, unlike the ways out of the result dialogs: leaving
    // and continuing are open at once.
    dialog->leaveButton = ui::MakeButton(panel, "leaveButton", {270, 130}, {360, 120}, "HOME", ui::kGrey);
    dialog->continueButton = ui::MakeButton(panel, "continueButton", {730, 130}, {360, 120}, "CONTINUE", ui::kGreen);
    dialog->player = &player;
    return dialog;
}

// A zombie's hit-point bar, copied on a zombie's first damage.
Template HpBar(const std::string& name, Color fill) {
    // Name and colour are captured by value because the lambda runs later, once per copy, when
    // HpBar's own arguments are gone.
    return Template{name, [name, fill](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject(name, parent);
                        auto* rect = root->AddComponent<RectTransform>();
                        // Both anchors on the parent's bottom-left corner: sizeDelta is then the
                        // bar's real size, whatever the size of the container.
                        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
                        rect->sizeDelta = {110, 14};
                        auto* back = root->AddComponent<Image>();
                        back->sprite = Sprite{"bar"};
                        back->color = Color{0.05f, 0.05f, 0.05f, 0.8f};
                        back->raycastTarget = false;
                        Image* fillImage = ui::Picture(root, "Fill", {55, 7}, {110, 14}, "bar", fill);
                        fillImage->raycastTarget = false;
                        // The slider shows its value by cutting this picture off horizontally; the
                        // dark back stays whole and shows the lost part.
                        fillImage->fillMethod = Image::FillMethod::Horizontal;
                        root->AddComponent<Slider>()->fillRect = fillImage;
                        return root;
                    }};
}

}  // namespace

// Built like HpBar's template, with nothing to capture. Text and TextAnimation sit on the root
// itself, so one object is all there is to move, scale or reuse for each number.
Template FloatingNumberTemplate() {
    return Template{"TextTemplate", [](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject("TextTemplate", parent);
                        auto* rect = root->AddComponent<RectTransform>();
                        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
                        rect->sizeDelta = {240, 80};
                        auto* label = root->AddComponent<Text>();
                        label->fontSize = 44;
                        auto* animation = root->AddComponent<TextAnimation>();
                        animation->text = label;
                        animation->normal = "normal";
                        animation->headshot = "headshot";
                        return root;
                    }};
}

HubParts BuildHub(Scene& scene, LevelManager& levelManager, MonsterManager& monsterManager, Player& player) {
    HubParts parts;
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>()->Stretch();

    GameObject* hub = ui::Group(canvasObject, "UIManager");
    auto* ui = hub->AddComponent<UIManager>();
    parts.ui = ui;

    // Start panel: title, level strip, weapon screen with the start button.
    GameObject* startPanel = ui::Group(hub, "StartPanel");
    ui::Label(startPanel, "Title", {960, 990}, {900, 120}, "ZPOST", 96, ui::kAccent);
    GameObject* strip = ui::Group(startPanel, "LevelImageInfo");
    auto* levelStrip = strip->AddComponent<LevelImageInfo>();
    // The same 160 step as in the lost dialog, here centred on the screen's x of 960.
    levelStrip->prior = LevelCell(strip, "prior", {800, 840});
    levelStrip->current = LevelCell(strip, "current", {960, 840});
    levelStrip->next = LevelCell(strip, "next", {1120, 840});
    levelManager.levelImageInfo = levelStrip;
    Image* hard = ui::Picture(startPanel, "hardImage", {960, 740}, {260, 56}, "bar", ui::kRed);
    hard->raycastTarget = false;
    ui::Label(hard->gameObject(), "Text", {130, 28}, {260, 56}, "HARD LEVEL", 34);
    hard->gameObject()->SetActive(false);
    // The component sits on the strip, which stays active, and not on the badge, which starts
    // switched off.
    strip->AddComponent<HardlevelShow>()->hardImage = hard->gameObject();

    // Kept for BuildOfflineDialog, which needs it but is called only after the weapon screen is
    // built.
    OffAction* offline = BuildOfflineReward(startPanel);
    GameObject* weaponScreen = ui::Group(startPanel, "WeaponSelect");
    GameObject* startButtons = ui::Group(weaponScreen, "UIButtons");
    auto* uiButtons = startButtons->AddComponent<UIButtons>();
    uiButtons->startGame = ui::MakeButton(startButtons, "startGame", {1620, 150}, {440, 150}, "START", ui::kGreen);
    // The weapon categories, each showing the weapon of its slot.
    auto category = [&](const char* name, float x, const char* caption) {
        // The button's own caption stays empty. The category name takes the top strip, y 94 to 130
        // of the 130-high button, and leaves the rest for the weapon.
        Button* button = ui::MakeButton(startButtons, name, {x, 150}, {300, 130}, "", ui::kPanel);
        ui::Label(button->gameObject(), "Text", {150, 112}, {300, 36}, caption, 28);
        return button;
    };
    // Go by the captions: the member names do not match the weapon kinds the player reads. The
    // buttons are 330 apart and 300 wide, so the last ends at x 1070, clear of START, which begins
    // at 1400.
    uiButtons->fusillade = category("fusillade", 260, "RIFLES");
    uiButtons->singlePointHigh = category("singlePointHigh", 590, "HANDGUNS");
    uiButtons->meleeAttackGroup = category("meleeAttackGroup", 920, "SHOTGUNS");
    parts.weaponSelect = BuildWeaponScreen(weaponScreen, *uiButtons);
    BuildOfflineDialog(startPanel, *offline);
    // The other half of a mutual link: the weapon screen was given the buttons when built, and
    // they can point back only now that it exists.
    uiButtons->weaponSelect = parts.weaponSelect;
    BuildStatisticsPanel(startPanel);

    // Battle panel: pause, the three boosts, and the HUD containers.
    GameObject* gamePanel = ui::Group(hub, "GamePanel");
    // The containers for hit-point bars and damage numbers come first in the panel, so boosts,
    // counters and buttons lie over them.
    ui->hpContent = ui::Group(gamePanel, "hpContent");
    ui->numberContent = ui::Group(gamePanel, "numberContent");
    BuildPropPanel(gamePanel, *ui);
    // Only recipes: no bar exists until one of these templates is instantiated.
    ui->redHP = HpBar("redHP", ui::kRed);
    ui->violetHP = HpBar("violetHP", ui::kViolet);
    auto* numbers = ui->numberContent->AddComponent<TextManager>();
    numbers->textContent = ui->numberContent;
    // Under the coin counter, whose coins it names: above the horizon, where
    // no damage number rising from a zombie's head reaches.
    Text* burst = ui::Label(gamePanel, "ExplodeHead", {1480, 915}, {360, 96}, "", 80, Color{1.0f, 0.78f, 0.15f, 1.0f});
    // Hidden by a zero scale and not by SetActive(false), so the object stays active and the
    // ExplodeHead on it can run.
    burst->gameObject()->localScale(Vector3::Zero());
    burst->gameObject()->AddComponent<ExplodeHead>()->number = burst;
    BuildBattleHud(gamePanel, *ui, player, monsterManager);
    ui->pause = ui::MakeButton(gamePanel, "pause", {1830, 990}, {120, 120}, "II", ui::kGrey, "icon_pause");
    parts.progressBar = ui::Bar(gamePanel, "progressBar", {960, 1020}, {600, 28}, ui::kGrey, ui::kRed);
    parts.gameProgressText = ui::Label(gamePanel, "gameProgressText", {960, 975}, {300, 50}, "100%", 36);
    BuildBattleGuide(gamePanel, *ui, player, monsterManager);
    BuildLeftHandedLayout(gamePanel);
    // Switched off only after all its children are made and wired; the start panel gets no such
    // call.
    gamePanel->SetActive(false);

    // Dialogs, shut until something opens them.
    ui->pauseDialog = BuildPauseDialog(hub, player)->gameObject();
    // The component goes into parts for callers that wire it further, while the UIManager gets the
    // dialog's object below.
    parts.winDialog = BuildWinDialog(hub, player);
    parts.loserDialog = BuildLoserDialog(hub, monsterManager, player);
    ui->winDialog = parts.winDialog->gameObject();
    ui->loserDialog = parts.loserDialog->gameObject();
    BuildWeaponOffers(hub, *ui, monsterManager);

    // The first battle's aiming guide: a tap anywhere closes it.
    Button* guide = ui::MakeButton(hub, "guide", kScreen / 2, kScreen, "", ui::kDim, "dim");
    ui::Label(guide->gameObject(), "Hint", {960, 600}, {1400, 120}, "Drag to aim, hold to fire", 72);
    ui::Label(guide->gameObject(), "Tap", {960, 420}, {1400, 80}, "tap to begin", 44, ui::kAccent);
    // The raw pointer is good for as long as the button is, as the UIManager sits on the hub, the
    // button's parent.
    guide->onClick.Add([ui] { ui->OverStartGameGuide(); });
    ui->guide = guide->gameObject();
    guide->gameObject()->SetActive(false);

    // Over the start screen and the pause dialog alike.
    BuildSettingsPanel(hub, startPanel, PanelOf(ui->pauseDialog.Get()));
    // The start screen's guides last of its children: their dimming covers
    // every other button of the screen (the settings gear and STATS too).
    BuildStartGuides(startPanel, *uiButtons, *parts.weaponSelect);

    // The not-enough-power hints rise here, over the battle panel.
    ui->notPowerUI = ui::Group(canvasObject, "NotPower");

    // Over every screen and dialog: progress that could not be saved.
    auto* saveNotice = ui::Group(canvasObject, "SaveNotice")->AddComponent<SaveNotice>();
    saveNotice->text = ui::Label(saveNotice->gameObject(), "text", {960, 70}, {1400, 70}, "", 44, ui::kRed);
    // The object to switch is the label, not the group that carries SaveNotice, so the component
    // stays active while the notice is hidden.
    saveNotice->notice = saveNotice->text->gameObject();
    saveNotice->text->gameObject()->SetActive(false);

    ui->player = &player;
    ui->monsterManager = &monsterManager;
    ui->weaponSelect = parts.weaponSelect;
    ui->gameUI = gamePanel;
    ui->startUI = startPanel;
    return parts;
}

}  // namespace zp
