#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The state report's part on the settings: "settings" with the values in
// force, whether the panel is open and what its values read, and the
// battle layout (whether it stands mirrored for the left hand, and the
// screen x of the fire-mode switch, the rifle button and the first boost).
void AddSettingsState(Scene& scene, OrderedJson& state);

}  // namespace zp
