#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The state report's part on coins and props: "coins" (saved, shown on the
// counter, its text, this battle's head-shot coins), "propPanel" (each
// button's count and whether it shows, the drag under way, the drops of the
// run so far), "fieldProps" (each prop effect on the field with its kind,
// place and game seconds left) and "coinsInFlight" (each dropped coin,
// waiting or flying).
void AddPropState(Scene& scene, OrderedJson& state);

}  // namespace zp
