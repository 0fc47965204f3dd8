#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class BlackHoleUI;
class CylindricalPile;
class FrozenUI;
class MarshUI;
class MolotovUI;
class PowerGrid;
class PropUI;

// The prop panel of the battle HUD: one button per usable prop, each showing
// its count and visible exactly while it holds at least one.
class PropTooltip : public Component {
public:
    Ref<BlackHoleUI> blackHoleUI;              // 101
    Ref<FrozenUI> frozenUI;                    // 102
    Ref<MarshUI> marshUI;                      // 104
    Ref<MolotovUI> molotovUI;                  // 105
    Ref<PowerGrid> powerGridUI;                // 107
    Ref<CylindricalPile> cylindricalPileUI;    // 108

    // One more of that prop.
    void AddBlackHoleUI();
    void AddFrozenUI();
    void AddMarshUI();
    void AddMolotovUI();
    void AddpowerGridUI();
    void AddCylindricalPileUI();
    // Every count back to 0: the props still on the panel are lost.
    void PropTooltipReset();
    // A drag under way on any button ends without placing anything.
    void CancelDrags();
    void Show();
    void Hide();
    // The six buttons in the order above (an empty slot is nullptr).
    std::array<PropUI*, 6> Buttons() const;
};

}  // namespace zp
