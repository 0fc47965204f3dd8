#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace zp {

// The pooled UI over special zombies on the battle panel: the three aura
// badges ("AcceleratedBuff", "InvincibleBuff", "InvisibleBuff") and the
// thrower's attack bar ("ThrowingZombieUI").
std::vector<Template> ZombieUiTemplates();

}  // namespace zp
