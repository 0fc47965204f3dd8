#pragma once

#include <string>

#include "data/WeaponType.h"
#include "frontend/SpriteCanvas.h"

namespace zp {

// The game's pictures, painted from code: icons for badges and buttons, and
// a picture of every weapon drawn from its kind and id.
class SpritePictures {
public:
    static constexpr int kIconSize = 128;

    // The icon whose name is found in `spriteName` ("pause" in
    // "icon_pause", "energy" in "buff_energy"), or empty when none fits.
    static std::string IconFor(const std::string& spriteName);
    // Paints a kIconSize square icon in white (coloured icons keep their colours).
    static void PaintIcon(const std::string& icon, SpriteCanvas& canvas);
    // True for icons that carry their own colours (coins, hearts), which
    // are shown as pictures rather than as symbols on a badge.
    static bool IsColoured(const std::string& icon);

    // A weapon seen from the side, muzzle to the right, on a canvas of
    // aspect 5:2. The kind (from the weapon table) gives the shape; the id
    // varies the details and colours, so every weapon looks its own.
    static void PaintWeapon(int weaponId, WeaponType type, SpriteCanvas& canvas);
};

}  // namespace zp
