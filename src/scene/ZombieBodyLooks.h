#pragma once

// Which body each zombie model wears: the look of its kind (what tells a
// special one at a glance) and, per copy, the variety no two copies share
// (height, build, belly, skin from grey to green, the clothes' colours and
// cut, how torn they are, wounds). A copy's variety comes from its own seed,
// never from the game's random numbers.

#include <cstdint>

#include "scene/ZombieBody.h"

namespace zp {

// The kind's look for a zombie model number (1 to 19; others: model 1's).
BodyLook KindBodyLook(int model);
// `kind` varied for one copy. A kind's own colours stay where they tell the kind.
BodyLook VaryBodyLook(const BodyLook& kind, int model, std::uint32_t seed);

}  // namespace zp
