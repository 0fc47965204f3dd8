#pragma once

#include <string>

#include "frontend/SpriteCanvas.h"

namespace zp {

// The pictures of the prop panel's buttons ("prop_blackhole", "prop_freeze",
// "prop_swamp", "prop_barrel", "prop_grid", "prop_fence"), painted in their
// own colours on a SpritePictures::kIconSize square.
class PropIcons {
public:
    // The icon of a prop sprite name ("blackhole" for "prop_blackhole"), or
    // empty when the name is no prop's.
    static std::string IconFor(const std::string& spriteName);
    static bool IsPropIcon(const std::string& icon);
    // Paints it; false when `icon` is no prop icon.
    static bool Paint(const std::string& icon, SpriteCanvas& canvas);
};

}  // namespace zp
