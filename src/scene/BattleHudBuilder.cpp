/*
 * Builds the battle HUD in code and hands its parts to the objects that drive them. BuildBattleHud
 * creates the HUD group with its HudReadout, then calls one builder per screen region; these store
 * pictures, labels and buttons in the player, the UIManager, the readout and the weapons. Parts
 * that appear on an event start disabled, inactive or empty. The player's weapon models must be in
 * place beforehand, because the crosshairs are made from them. Display pictures go through
 * NotAPressTarget so that they do not take presses meant for the buttons or the field.
 */
#include "scene/BattleHudBuilder.h"

#include <string>

#include "data/GameData.h"
#include "flow/HardlevelShow.h"
#include "flow/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/BottomUI.h"
#include "player/BulletsCountUI.h"
#include "player/CircleCrosshairs.h"
#include "player/Crosshairs.h"
#include "player/HPView.h"
#include "player/HudReadout.h"
#include "player/PlayerBuff.h"
#include "player/Player.h"
#include "player/SingleHP.h"
#include "player/TouchLogger.h"
#include "player/UIShootMode.h"
#include "player/Weapon.h"
#include "player/killStreak.h"
#include "presentation/ImageMoveYAnimation.h"
#include "scene/ArtSwitch.h"
#include "scene/Captions.h"
#include "scene/PostHitReaction.h"
#include "scene/UiKit.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

// The layout is written for this canvas. Positions are centres measured from the parent's lower
// left corner with y upward, so the top row sits near y 1030 and the middle is (960, 540).
constexpr Vector2 kScreen{1920.0f, 1080.0f};
constexpr float kHeart = 34.0f;  // a heart's size; the row is as long as the hit points
constexpr Color kCrosshairEdge{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kShieldBlue{0.35f, 0.75f, 1.0f, 0.55f};
constexpr Color kEnergyYellow{1.0f, 0.85f, 0.2f, 0.45f};

// One heart of the row: a grey place with the red heart over it, so lost
// hit points still show where they were.
Template HeartTemplate() {
    return Template{"SingleHP", [](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject("SingleHP", parent);
                        auto* rect = root->AddComponent<RectTransform>();
                        rect->sizeDelta = {kHeart, kHeart};
                        // Relative to the heart's own box: a size of 34 gives (17, 17).
                        const Vector2 centre{kHeart / 2, kHeart / 2};
                        ui::NotAPressTarget(ui::Picture(root, "empty", centre, {kHeart, kHeart}, "heart",
                                          Color{0.15f, 0.15f, 0.17f, 0.7f}));
                        auto* single = root->AddComponent<SingleHP>();
                        // Just the red picture is given to SingleHP, so switching it leaves the
                        // grey place beneath visible.
                        single->heart = ui::NotAPressTarget(ui::Picture(root, "heart", centre, {kHeart, kHeart}, "heart",
                                                          Color::White()));
                        return root;
                    }};
}

// Top left: the level, its hard-level badge and the hit-point hearts.
void BuildTopLeft(GameObject* panel, Player& player, HudReadout& readout) {
    player.background = ui::NotAPressTarget(ui::Picture(panel, "hpBackground", {150, 1030}, {240, 56}, "bar", ui::kDim));
    readout.levelText = ui::Label(panel, "levelText", {150, 1030}, {240, 56}, "", 38);
    // A thin strip, 5 units high, below the level label's box.
    player.front = ui::NotAPressTarget(ui::Picture(panel, "hpFront", {150, 1000}, {200, 5}, "bar", ui::kRed));

    Image* hard = ui::NotAPressTarget(ui::Picture(panel, "hardImage", {345, 1030}, {130, 50}, "bar", ui::kRed));
    ui::Label(hard->gameObject(), "Text", {65, 25}, {130, 50}, "HARD", 30);
    hard->gameObject()->SetActive(false);
    // The component sits on the panel and not on the badge, so it stays active while the badge
    // itself is switched off.
    panel->AddComponent<HardlevelShow>()->hardImage = hard->gameObject();

    GameObject* row = ui::Group(panel, "hpView");
    auto* rect = row->GetComponent<RectTransform>();
    // Anchored at the parent's lower left with the pivot at the row's left middle, so x 30 is the
    // left edge and the row extends to the right from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {30, 962};
    rect->sizeDelta = {800, kHeart};
    row->AddComponent<HorizontalLayout>()->spacing = kHeart + 4;
    auto* hearts = row->AddComponent<HPView>();
    hearts->HPTemplate = HeartTemplate();
    player.hpView = hearts;
}

// Left: the kill streak, its number over the time left.
killStreak* BuildKillStreak(GameObject* panel) {
    GameObject* root = ui::Group(panel, "killStreak");
    auto* streak = root->AddComponent<killStreak>();
    ui::NotAPressTarget(ui::Picture(root, "back", {190, 755}, {260, 150}, "panel", ui::kPanel));
    ui::Label(root, "caption", {190, 805}, {240, 40}, "KILL STREAK", 28);
    streak->text = ui::Label(root, "text", {190, 750}, {240, 80}, "", 72, ui::kAccent);
    Image* track = ui::NotAPressTarget(ui::Picture(root, "track", {190, 700}, {200, 12}, "bar", ui::kGrey));
    Image* left = ui::NotAPressTarget(ui::Picture(root, "slider", {190, 700}, {200, 12}, "bar", ui::kAccent));
    // The bar has the same place and size as the grey track, so the track shows through wherever
    // the fill has receded.
    left->fillMethod = Image::FillMethod::Horizontal;
    (void)track;
    streak->slider = left;
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("Idle", 1.0f, true);
    // The exit to Idle makes this a short pulse that ends by itself instead of a state that has to
    // be left by hand.
    animator->AddState("ContinuousStruckAnimation", 0.3f).ExitTo("Idle");
    streak->animator = animator;
    // Hidden last, after its text, slider and animator have been assigned.
    streak->Hide();
    return streak;
}

// The crosshair that drags move, with the aim point at its centre and one
// crosshair per weapon model on top (a circle for the scatter weapons).
void BuildCrosshairs(GameObject* panel, Player& player) {
    // One parent for the aim point and the weapon crosshairs: moving this group moves them
    // together, and they stay centred on each other because they share the same middle.
    GameObject* sights = ui::Group(panel, "Crosshairs");
    player.crosshairs = sights;
    // Fully transparent: it marks the aim position for the player and is not meant to be seen.
    Image* aim = ui::NotAPressTarget(ui::Picture(sights, "point", kScreen / 2, {4, 4}, "dot", Color::Clear()));
    player.point = aim->gameObject();
    for (const Ref<Weapon>& weapon : player.weaponModels) {
        // Empty model slots are allowed and get no crosshair.
        if (!weapon) continue;
        GameObject* root = ui::Group(sights, "Crosshair" + std::to_string(weapon->id));
        // Both ends count: weapon 1006 gets the circle, weapon 1007 the two bars.
        const bool scatter = weapon->id >= 1001 && weapon->id <= 1006;
        // Held through the base type, so that the marks common to both kinds can be assigned once
        // after the branch.
        Crosshairs* crosshair = nullptr;
        if (scatter) {
            auto* circle = root->AddComponent<CircleCrosshairs>();
            circle->circle = ui::NotAPressTarget(ui::Picture(root, "circle", kScreen / 2, {170, 170}, "ring", Color{1, 1, 1, 0.9f}));
            crosshair = circle;
        } else {
            crosshair = root->AddComponent<Crosshairs>();
            // Large enough to find at a glance on a phone, each mark on a dark
            // edge so that it reads over a bright sky as over the street.
            for (float side : {-1.0f, 1.0f}) {
                // The edges are centred at x 898 and 1022, like the bars. At 52 by 14 against 46
                // by 9 they show 3 units at each end and 2.5 above and below. They are created
                // first so that the white bars lie on top.
                ui::NotAPressTarget(ui::Picture(root, side < 0 ? "iconLeftEdge" : "iconRightEdge",
                                  kScreen / 2 + Vector2{62 * side, 0}, {52, 14}, "bar", kCrosshairEdge));
            }
            crosshair->iconLeft =
                ui::NotAPressTarget(ui::Picture(root, "iconLeft", kScreen / 2 - Vector2{62, 0}, {46, 9}, "bar", Color::White()));
            crosshair->iconRight =
                ui::NotAPressTarget(ui::Picture(root, "iconRight", kScreen / 2 + Vector2{62, 0}, {46, 9}, "bar", Color::White()));
            ui::NotAPressTarget(ui::Picture(root, "ring", kScreen / 2, {96, 96}, "ring", Color{1, 1, 1, 0.5f}));
        }
        // 28 against the point's 20 leaves a dark rim 4 units wide.
        ui::NotAPressTarget(ui::Picture(root, "pointEdge", kScreen / 2, {28, 28}, "dot", kCrosshairEdge));
        crosshair->point = ui::NotAPressTarget(ui::Picture(root, "point", kScreen / 2, {20, 20}, "dot", Color::White()));
        crosshair->cross = ui::NotAPressTarget(ui::Picture(root, "cross", kScreen / 2, {60, 60}, "cross", Color{1, 1, 1, 0.8f}));
        // The picture is switched off, not its object, and the rest of the crosshair is unaffected
        // by it.
        crosshair->cross->SetEnabled(false);
        // The weapon keeps the link to its own crosshair. The roots start inactive, so none of
        // them shows until one is activated.
        weapon->crosshairs = crosshair;
        root->SetActive(false);
    }
}

// Bottom left: the fire-mode switch, the held weapon's ammunition and
// energy, and the three weapon slots.
void BuildWeaponPanel(GameObject* panel, Player& player, HudReadout& readout) {
    GameObject* modeRoot = ui::Group(panel, "UIShootMode");
    auto* mode = modeRoot->AddComponent<UIShootMode>();
    mode->player = &player;
    // One switch with two faces; the face shows the mode in force.
    Button* toggle = ui::MakeButton(modeRoot, "singleButton", {150, 130}, {200, 110}, "", ui::kPanel);
    mode->singleButton = toggle;
    // Both faces fill the same spot in the middle of the 200 by 110 button, so they are meant to
    // be shown one at a time; UIShootMode holds both.
    mode->singleShot = ui::NotAPressTarget(ui::Picture(toggle->gameObject(), "singleShot", {100, 55}, {180, 90}, "mode_single", ui::kGrey));
    mode->repeaterShot =
        ui::NotAPressTarget(ui::Picture(toggle->gameObject(), "repeaterShot", {100, 55}, {180, 90}, "mode_repeater", ui::kAccent));
    ui::Label(modeRoot, "modeCaption", {150, 55}, {220, 34}, "FIRE MODE", 24);
    player.uiShootMode = mode;

    // The backing picture's object is itself the parent of the read-out, so the coordinates below
    // are relative to its 220 by 96 box.
    GameObject* ammo = ui::NotAPressTarget(ui::Picture(panel, "BulletsCountUI", {150, 243}, {220, 96}, "panel", ui::kPanel))->gameObject();
    auto* count = ammo->AddComponent<BulletsCountUI>();
    ui::Label(ammo, "caption", {110, 80}, {200, 30}, "ENERGY", 22, ui::kGrey);
    count->curBulltesCount = ui::Label(ammo, "curBulltesCount", {85, 45}, {120, 50}, "0", 46);
    // The current count ends at x 145 and the total starts at x 135, so "12" and "/30" read as one
    // figure and longer numbers grow outwards, away from the slash.
    count->curBulltesCount->alignment = TextAnchor::MiddleRight;
    count->totalBulltesCount = ui::Label(ammo, "totalBulltesCount", {175, 40}, {80, 40}, "/0", 28, ui::kGrey);
    count->totalBulltesCount->alignment = TextAnchor::MiddleLeft;
    ui::NotAPressTarget(ui::Picture(ammo, "energyTrack", {110, 14}, {190, 10}, "bar", ui::kGrey));
    Image* energy = ui::NotAPressTarget(ui::Picture(ammo, "energy", {110, 14}, {190, 10}, "bar", ui::kGreen));
    energy->fillMethod = Image::FillMethod::Horizontal;
    readout.bullets = count;
    readout.energyBar = energy;

    struct Slot {
        const char* name;
        const char* caption;
        // Pointers to data members let one loop fill different fields of the player for the three
        // slots.
        Ref<Image> Player::*picture;
        Ref<Image> Player::*tag;
        void (*select)(Player&);  // plain functions: the sanitizer build misreads member-function pointers
    };
    // The rifle slot's button calls ShowScatterWeapon, the shotgun's ShowRifle.
    const Slot slots[] = {
        {"rifleButton", "RIFLE", &Player::rifleImage, &Player::rifleTagImage, [](Player& p) { p.ShowScatterWeapon(); }},
        {"pistolButton", "PISTOL", &Player::pistolImage, &Player::pistolTagImage, [](Player& p) { p.ShowHandGun(); }},
        {"shotgunButton", "SHOTGUN", &Player::shotgunImage, &Player::shotgunTagImage, [](Player& p) { p.ShowRifle(); }},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Slot& slot = slots[i];
        // The centres fall at x 370, 545 and 720, which leaves 15 units between buttons 160 wide.
        const Vector2 centre{370.0f + 175.0f * static_cast<float>(i), 130.0f};
        Button* button = ui::MakeButton(panel, slot.name, centre, {160, 100}, "", ui::kPanel);
        GameObject* face = button->gameObject();
        ui::Label(face, "Text", {80, 50}, {150, 100}, slot.caption, 26);
        // The highlight covers the button's whole face and the tag is a dot in its upper right
        // corner. Both start switched off.
        player.*slot.picture = ui::NotAPressTarget(ui::Picture(face, "selected", {80, 50}, {160, 100}, "level_current", ui::kAccent));
        player.*slot.tag = ui::NotAPressTarget(ui::Picture(face, "tag", {145, 88}, {20, 20}, "dot", ui::kAccent));
        (player.*slot.picture)->SetEnabled(false);
        (player.*slot.tag)->SetEnabled(false);
        // The player's address and the function pointer are copied into locals for the handler to
        // capture by value: `slots` is gone when this function returns, while clicks come later.
        // The player must outlive the button's handler.
        Player* owner = &player;
        void (*select)(Player&) = slot.select;
        button->onClick.Add([owner, select] { select(*owner); });
        // The readout finds the buttons by index, so the order of the table above is part of the
        // contract: 0 rifle, 1 pistol, 2 shotgun.
        readout.slotButtons[i] = button;
    }
}

// Right: the three boosts with their prices, countdown fills and time left.
void BuildBoosts(GameObject* panel, UIManager& ui, Player& player, HudReadout& readout) {
    // The three buttons must exist before the table below is built, because it copies their
    // pointers out of the UIManager.
    ui.gateling = ui::MakeButton(panel, "gateling", {1820, 640}, {150, 150}, "", ui::kAccent, "buff_gatling");
    ui.protectiveScreen =
        ui::MakeButton(panel, "protectiveScreen", {1820, 450}, {150, 150}, "", ui::kAccent, "buff_shield");
    ui.power = ui::MakeButton(panel, "power", {1820, 260}, {150, 150}, "", ui::kAccent, "buff_energy");
    struct Boost {
        Button* button;
        Ref<Image> Player::*fill;
        const PlayerBuff* buff;
        // Points at the live flag in the player's data, so the readout sees a first use without
        // being told.
        const bool* firstUseSpent;
    };
    const Boost boosts[] = {
        {ui.gateling.Get(), &Player::gatlingEnergyBuffImage, &GatlingBuff::Instance, &GameData::playerInfo.fristGatlin},
        {ui.protectiveScreen.Get(), &Player::invincibleBuffImage, &ShieldBuff::Instance,
         &GameData::playerInfo.fristShield},
        {ui.power.Get(), &Player::infiniteEnergyBuffImage, &EnergyBuff::Instance, &GameData::playerInfo.fristEnergy},
    };
    // The table order also fixes the readout's indices: 0 gatling, 1 shield, 2 energy.
    for (std::size_t i = 0; i < 3; ++i) {
        const Boost& b = boosts[i];
        GameObject* face = b.button->gameObject();
        Image* fill = ui::NotAPressTarget(ui::Picture(face, "countdown", {75, 75}, {150, 150}, "circle", Color{1, 1, 1, 0.45f}));
        fill->fillMethod = Image::FillMethod::Radial360;
        // Starts empty, so the pale disc does not cover the icon before a boost runs.
        fill->fillAmount(0.0f);
        player.*b.fill = fill;
        HudReadout::Boost& shown = readout.boosts[i];
        shown.button = b.button;
        shown.timeLeft = ui::Label(face, "timeLeft", {75, 75}, {150, 150}, "", 64);
        // A child of the panel, not of the button, so it needs panel coordinates. It takes the
        // button's height minus 95: a button at y 640 has its price at 545, just under its lower
        // edge at 565.
        shown.price = ui::Label(panel, std::string(face->name) + "Price", {1820, face->GetComponent<RectTransform>()
                                                                                         ->anchoredPosition.y - 95},
                                {170, 34}, "", 26);
        shown.buff = b.buff;
        shown.firstUseSpent = b.firstUseSpent;
    }
    // BottomUI gets the same three buttons and the player, so it has to be set up after they are
    // made.
    auto* bar = ui::Group(panel, "BottomUI")->AddComponent<BottomUI>();
    bar->gatlinButton = ui.gateling;
    bar->shieldButton = ui.protectiveScreen;
    bar->infiniteEnergyButton = ui.power;
    bar->player = &player;
}

// Along the screen's edges: the hurt flash and the two boosts' glows.
void BuildEdgeEffects(GameObject* panel, Player& player, HudReadout& readout) {
    // Covers the whole screen, so it must not be a press target: otherwise it could take touches
    // meant for the field. It is switched off by its picture, which the readout holds.
    Image* hurt = ui::NotAPressTarget(ui::Picture(panel, "hurtFlash", kScreen / 2, kScreen, "edge_glow", ui::kRed));
    hurt->SetEnabled(false);
    readout.hurtFlash = hurt;
    // Runs that draw no bodies skip both the extra picture and the component that drives it.
    if (DrawsBodies()) {
        // A deeper red over it that pulses with the size of the blow.
        Image* vignette = ui::NotAPressTarget(
            ui::Picture(panel, "hurtVignette", kScreen / 2, kScreen, "edge_glow", Color{0.7f, 0.0f, 0.02f, 1.0f}));
        vignette->SetEnabled(false);
        // Sits on the panel, so it keeps running while the vignette picture is disabled.
        auto* reaction = panel->AddComponent<PostHitReaction>();
        reaction->player = &player;
        reaction->vignette = vignette;
    }
    Image* shield = ui::NotAPressTarget(ui::Picture(panel, "invincibleEffect", kScreen / 2, kScreen, "edge_glow", kShieldBlue));
    // Here the whole object is deactivated, because the player holds the object and not the
    // picture; the energy glow below works the same way.
    shield->gameObject()->SetActive(false);
    player.invincibleEffect = shield->gameObject();
    Image* energy = ui::NotAPressTarget(ui::Picture(panel, "infiniteEnergyEffect", kScreen / 2, kScreen, "edge_glow", kEnergyYellow));
    energy->gameObject()->SetActive(false);
    player.infiniteEnergyEffect = energy->gameObject();
}

}  // namespace

Template NotEnoughPowerTemplate() {
    // The function only describes the notice: the objects are made when the template's builder is
    // run with a scene and a parent, so each copy gets its own.
    return Template{"NotEnoughPower", [](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject("NotEnoughPower", parent);
                        auto* rect = root->AddComponent<RectTransform>();
                        // From the bottom edge's middle, so it rises through the middle of the field.
                        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
                        // Wide enough for the caption on one line at any window size.
                        rect->sizeDelta = {640, 70};
                        // (320, 35) is the middle of the 640 by 70 root, so the backing fills it
                        // exactly; the caption's 610 leaves 15 units free on either side.
                        ui::NotAPressTarget(ui::Picture(root, "back", {320, 35}, {640, 70}, "bar", Color{0, 0, 0, 0.55f}));
                        // The label is created with the English caption, and Translate attaches
                        // the Chinese one to it.
                        Translate(ui::Label(root, "Text", {320, 35}, {610, 70}, "NOT ENOUGH ENERGY", 40,
                                            Color{1.0f, 0.55f, 0.2f, 1.0f}),
                                  "能量不足");
                        // Added to the root, so the backing and the caption move as one.
                        root->AddComponent<ImageMoveYAnimation>();
                        return root;
                    }};
}

// Connects the parts across the battle's objects and must run once the weapon models are known,
// since a weapon added later would have no crosshair.
void BuildBattleHud(GameObject* gamePanel, UIManager& ui, Player& player, MonsterManager& monsterManager) {
    GameObject* hud = ui::Group(gamePanel, "HUD");
    // Created before the builders because three of them fill in its fields.
    auto* readout = hud->AddComponent<HudReadout>();
    readout->player = &player;
    // Built first, so that the full-screen glows lie beneath the labels and buttons added to the
    // HUD afterwards.
    BuildEdgeEffects(hud, player, *readout);
    BuildTopLeft(hud, player, *readout);
    // One streak display is shared: the UIManager, the monster manager and the player receive the
    // same object.
    ui.killStreak = BuildKillStreak(hud);
    monsterManager.killStreak_ = ui.killStreak;
    player.killStreak = ui.killStreak;
    // Placed under the game panel beside the HUD group, not inside it, so hiding the HUD group
    // alone leaves the sights in place.
    BuildCrosshairs(gamePanel, player);
    BuildWeaponPanel(hud, player, *readout);
    BuildBoosts(hud, ui, player, *readout);
    // Switched off: switch it on to see what the gestures report.
    hud->AddComponent<TouchLogger>()->SetEnabled(false);
}

}  // namespace zp
