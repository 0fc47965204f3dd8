#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The state report's part on the tutorial: "guide", the guide shown now
// ("battle", "upgrade", "start" or null), its step, the button it asks for
// as a click path ("OWNER/FIELD", or null), the hole of its mask (centre
// and diameter in canvas pixels, or null) and the saved flags.
void AddGuideState(Scene& scene, OrderedJson& state);

}  // namespace zp
