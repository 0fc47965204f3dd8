#include "scene/TutorialBuilder.h"

#include <string>

#include "data/GameData.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/UIButtons.h"
#include "scene/PropPanelBuilder.h"
#include "scene/UiKit.h"
#include "shop/WeaponSelect.h"
#include "tutorial/GuideMask.h"
#include "tutorial/NewGuideline.h"
#include "tutorial/NewGuidelineManager.h"
#include "tutorial/NewGuidelinesCircleAnimation.h"
#include "tutorial/WeaponNewGuidelines.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

constexpr Vector2 kScreen{1920.0f, 1080.0f};
constexpr Color kMaskColor{0.0f, 0.0f, 0.0f, 0.68f};
constexpr Color kFingerColor{1.0f, 0.86f, 0.3f, 1.0f};
// On the field, where the handgun's big zombie and the shotgun's group stand.
constexpr Vector2 kPistolZombieOnScreen{892.0f, 560.0f};
constexpr Vector2 kShotgunGroupOnScreen{1130.0f, 505.0f};
constexpr Vector2 kPropDropPoint{960.0f, 430.0f};  // where the prop guide's finger points

Image* Quiet(Image* image) {
    image->raycastTarget = false;
    return image;
}

// A full-screen dimming overlay with a hole, its material and the filter
// that lets presses in the hole through.
Image* Overlay(GameObject* parent, const std::string& name, std::shared_ptr<Material>& material, bool takesPresses) {
    material = Material::Create(name, "GuideMask");
    material->SetVector("_Center", Vector4{kScreen.x / 2, kScreen.y / 2, 0, 0});
    material->SetFloat("_Slider", 0.0f);
    Image* image = ui::Picture(parent, name, kScreen / 2, kScreen, "dim", kMaskColor);
    image->material = material;
    image->raycastTarget = takesPresses;
    if (takesPresses) image->gameObject()->AddComponent<GuideMask>()->material = material;
    return image;
}

RectTransform* Marker(GameObject* parent, const std::string& name, Vector2 at) {
    return Quiet(ui::Picture(parent, name, at, {10, 10}, "dot", Color::Clear()))->gameObject()->GetComponent<RectTransform>();
}

// The pointing finger: an arrow pointing down at its spot, a little above it.
Image* Finger(GameObject* parent, Vector2 at) {
    Image* finger = Quiet(ui::Picture(parent, "finger", at, {90, 90}, "icon_arrow", kFingerColor));
    finger->gameObject()->localEulerAngles({0, 0, -90});
    return finger;
}

GameObject* FindIn(GameObject* node, const std::string& name) {
    if (node->name == name) return node;
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        if (GameObject* found = FindIn(node->GetChild(i), name)) return found;
    }
    return nullptr;
}

Button* ButtonIn(GameObject* root, const std::string& name) {
    GameObject* object = FindIn(root, name);
    return object ? object->GetComponent<Button>() : nullptr;
}

RectTransform* RectOf(Button* button) { return button ? button->gameObject()->GetComponent<RectTransform>() : nullptr; }

const char* PropGuideText(bool chinese) {
    return chinese ? "把道具拖到街上" : "Drag a prop onto the street";
}

}  // namespace

void BuildBattleGuide(GameObject* gamePanel, UIManager& ui, Player& player, MonsterManager& monsterManager) {
    GameObject* root = ui::Group(gamePanel, "NewGuidelineManager");
    auto* guide = root->AddComponent<NewGuidelineManager>();
    guide->monsterManager = &monsterManager;
    monsterManager.newGuidelineManager = guide;
    player.newGuidelineManager = guide;

    guide->pistol = ButtonIn(gamePanel, "pistolButton");
    guide->shotgun = ButtonIn(gamePanel, "shotgunButton");
    guide->rifle = ButtonIn(gamePanel, "rifleButton");
    guide->pistolPosition = RectOf(guide->pistol.Get());
    guide->shotgunPosition = RectOf(guide->shotgun.Get());
    guide->highlightPosition = Marker(root, "highlightPosition", kPistolZombieOnScreen);
    guide->shotgunHighlightPosition = Marker(root, "shotgunHighlightPosition", kShotgunGroupOnScreen);

    // The prop guide: a light shade over the field that leaves the prop
    // panel clear, the finger and the text; presses go through to the panel.
    std::shared_ptr<Material> shade;
    Image* plane = Overlay(root, "guidePlane", shade, false);
    plane->color = Color{0, 0, 0, 0.45f};
    shade->SetVector("_Center", Vector4{kPropPanelCentre.x, kPropPanelCentre.y, 0, 0});
    shade->SetFloat("_Slider", 420.0f);
    guide->guidePlane = plane->gameObject();
    // The finger starts on the panel wherever the layout puts it (the
    // left-handed layout mirrors the panel's anchor): a marker under it.
    GameObject* panelAnchor = ui.propTooltiptransform.Get();
    guide->propPanel = panelAnchor->GetComponent<RectTransform>();
    guide->fingerFrom = Marker(panelAnchor, "fingerFrom", Vector2{5, 5} + Vector2{40, 60});
    guide->fingerTo = Marker(root, "fingerTo", kPropDropPoint);
    guide->finger = Finger(root, kPropPanelCentre)->gameObject();
    guide->guideText = ui::Label(root, "guideText", {960, 820}, {1300, 90}, PropGuideText(GameData::IsChinese()), 56,
                                 ui::kAccent)->gameObject();
    for (GameObject* object : {guide->guidePlane.Get(), guide->finger.Get(), guide->guideText.Get()}) {
        object->SetActive(false);
    }

    Image* mask = Overlay(root, "mask", guide->material, true);
    guide->mask = mask->gameObject();
    mask->gameObject()->SetActive(false);

    // The speech box over the mask; a press on it goes on.
    GameObject* box = ui::Group(root, "NewGuideline");
    auto* speech = box->AddComponent<NewGuideline>();
    Button* background = ui::MakeButton(box, "background", {960, 815}, {1300, 230}, "", ui::kPanel, "dialog");
    GameObject* dialog = background->gameObject();
    if (GameObject* caption = dialog->Find("Text")) caption->SetActive(false);
    speech->text = ui::Label(dialog, "text", {650, 135}, {1200, 140}, "", 50);
    ui::Label(dialog, "tap", {650, 32}, {1200, 50}, GameData::IsChinese() ? "点击继续" : "tap to continue", 32, ui::kAccent);
    speech->dialog = dialog;
    dialog->SetActive(false);
    guide->newGuideline = speech;
    guide->background = background->targetGraphic;
    (void)ui;
}

void BuildStartGuides(GameObject* startPanel, UIButtons& buttons, WeaponSelect& screen) {
    // The first upgrade.
    GameObject* upgradeRoot = ui::Group(startPanel, "WeaponNewGuidelines");
    auto* upgrade = upgradeRoot->AddComponent<WeaponNewGuidelines>();
    Image* mask = Overlay(upgradeRoot, "mask", upgrade->material, true);
    mask->SetEnabled(false);
    upgrade->mask = mask;
    upgrade->rifleButton = buttons.fusillade;
    upgrade->pistolButton = buttons.singlePointHigh;
    upgrade->shotgunButton = buttons.meleeAttackGroup;
    upgrade->startGame = buttons.startGame;
    upgrade->startbutton = buttons.startGame;
    upgrade->offlineButton = ButtonIn(startPanel, "OffAction");
    upgrade->upweaponButton = screen.weaponUpLevel;
    // The circle's centre comes out 10 pixels above the rifle marker and
    // (−30, +30) from the upgrade marker: the markers sit that far off
    // their buttons' middles, so the circle lands on the middles.
    const Vector2 rifle = RectOf(buttons.fusillade.Get())->ScreenPosition();
    const Vector2 up = RectOf(screen.weaponUpLevel.Get())->ScreenPosition();
    upgrade->riflePosition = Marker(upgradeRoot, "riflePosition", rifle - Vector2{0, 10});
    upgrade->upweapon = Marker(upgradeRoot, "upweapon", up + Vector2{30, -30});
    Image* finger = Finger(upgradeRoot, rifle);
    upgrade->finger = finger->gameObject()->GetComponent<RectTransform>();
    finger->gameObject()->SetActive(false);
    // The finger shows exactly while the guide runs: the lists are held open then.
    screen.upgradeGuide = finger->gameObject();

    // The start button's circle, until the first battle's guide is done.
    GameObject* circleRoot = ui::Group(startPanel, "NewGuidelinesCircleAnimation");
    auto* circle = circleRoot->AddComponent<NewGuidelinesCircleAnimation>();
    circle->weaponNewGuidelines = upgrade;
    circle->startGame = buttons.startGame;
    const Vector2 start = RectOf(buttons.startGame.Get())->ScreenPosition();
    Image* overlay = Overlay(circleRoot, "image", circle->material, true);
    overlay->gameObject()->SetActive(false);
    circle->image = overlay;
    circle->halo = Quiet(ui::Picture(circleRoot, "halo", start, {200, 200}, "ring", ui::kAccent))->gameObject();
    Image* pointer = Finger(circleRoot, start + Vector2{0, 150});
    pointer->gameObject()->SetActive(false);
    circle->finger = pointer;
    circle->frequency = 0.5f;
}

}  // namespace zp
