/*
 * Lays out six boost buttons in two columns of three and wires them into a PropTooltip, which goes
 * to the UIManager. PropButton makes each one from the same parts, whatever its component type,
 * and leaves it switched off with a count of 0. A separate invisible anchor marks where dropped
 * props fly.
 */
#include "scene/PropPanelBuilder.h"

#include <string>

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "props/CylindricalPile.h"
#include "props/PropButtons.h"
#include "props/PropTooltip.h"
#include "scene/UiKit.h"

namespace zp {
namespace {

constexpr Vector2 kButtonSize{116.0f, 116.0f};
constexpr float kColumnGap = 130.0f;
constexpr float kRowGap = 125.0f;

// A button at column `column`, row `row` (from the top), with its prop's
// picture and its count; hidden while the count is 0.
template <typename Button>
Button* PropButton(GameObject* panel, const std::string& name, const std::string& sprite, int column, int row,
                   PropType propType) {
    // Offsets from the panel's middle: columns 0 and 1 give x -65 and +65, rows 0, 1 and 2 give y
    // +125, 0 and -125. With buttons 116 wide that leaves gaps of 14 across and 9 down.
    const Vector2 centre = kPropPanelCentre + Vector2{(static_cast<float>(column) - 0.5f) * kColumnGap,
                                                      (1.0f - static_cast<float>(row)) * kRowGap};
    Image* plate = ui::Picture(panel, name, centre, kButtonSize, "button", ui::kPanel);
    GameObject* object = plate->gameObject();
    // Any component type works here as long as it has propType and text members.
    auto* button = object->AddComponent<Button>();
    button->propType = propType;
    Image* icon = ui::Picture(object, "icon", kButtonSize / 2, kButtonSize * 0.8f, sprite, Color::White());
    icon->raycastTarget = false;
    // Fills the button's bottom-right corner: x 72 to 116, y 0 to 44.
    Image* badge = ui::Picture(object, "badge", {kButtonSize.x - 22, 22}, {44, 44}, "dot", ui::kAccent);
    badge->raycastTarget = false;
    button->text = ui::Label(object, "count", {kButtonSize.x - 22, 22}, {44, 44}, "0", 30);
    object->SetActive(false);
    return button;
}

}  // namespace

PropTooltip* BuildPropPanel(GameObject* gamePanel, UIManager& ui) {
    GameObject* root = ui::Group(gamePanel, "PropTooltip");
    auto* panel = root->AddComponent<PropTooltip>();
    panel->blackHoleUI = PropButton<BlackHoleUI>(root, "blackHoleUI", "prop_blackhole", 0, 0, PropType::Circle);
    panel->frozenUI = PropButton<FrozenUI>(root, "frozenUI", "prop_freeze", 0, 1, PropType::Circle);
    panel->marshUI = PropButton<MarshUI>(root, "marshUI", "prop_swamp", 0, 2, PropType::Circle);
    panel->molotovUI = PropButton<MolotovUI>(root, "molotovUI", "prop_barrel", 1, 0, PropType::Circle);
    panel->powerGridUI = PropButton<PowerGrid>(root, "powerGridUI", "prop_grid", 1, 1, PropType::Rectangle);
    panel->cylindricalPileUI =
        PropButton<CylindricalPile>(root, "cylindricalPileUI", "prop_fence", 1, 2, PropType::Rectangle);
    ui.propTooltip = panel;
    // Where dropped props fly: the middle of the panel.
    Image* anchor = ui::Picture(gamePanel, "propTooltiptransform", kPropPanelCentre, {10, 10}, "dot", Color::Clear());
    // The anchor is only a position, so it must not catch touches meant for the buttons around it.
    anchor->raycastTarget = false;
    ui.propTooltiptransform = anchor->gameObject();
    return panel;
}

}  // namespace zp
