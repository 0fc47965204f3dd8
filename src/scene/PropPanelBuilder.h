#pragma once

#include "platform/core/Math.h"

namespace zp {

class GameObject;
class PropTooltip;
class UIManager;

// The prop panel of the battle panel: six buttons in two columns on the left
// edge (black hole, freeze, swamp; barrel, power grid, fence), each hidden
// until it holds a prop, and the panel's anchor where dropped props fly.
// Sets the hub's propTooltip and propTooltiptransform.
PropTooltip* BuildPropPanel(GameObject* gamePanel, UIManager& ui);

// Where the panel sits on the 1920×1080 screen: its three rows between the
// energy box below and the kill streak above.
inline constexpr Vector2 kPropPanelCentre{160.0f, 495.0f};

}  // namespace zp
