#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace zp {

// Templates of the pooled effects: the spawn portal "effect_ruchang" (its
// ring is the child "k"), the hit spark "hit_02", the death burst
// "effect_sui01", the blood stain "effect_xuehen" and the coin "CoinEffect".
std::vector<Template> EffectTemplates();

}  // namespace zp
