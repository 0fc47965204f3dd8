#pragma once

#include "platform/core/Component.h"

namespace zp {

// The prop panel of the battle HUD.
class PropTooltip : public Component {
public:
    // Empties the panel for a new battle.
    void PropTooltipReset() {}
};

}  // namespace zp
