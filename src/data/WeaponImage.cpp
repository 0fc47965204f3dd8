/*
 * Composes a name such as "7_UI" from id 7 and "_UI", then scans every sprite so the last match
 * wins.
 */
#include "data/WeaponImage.h"

namespace zp {

const Sprite* AllWeaponImage::GetSprite(int id, const std::string& expand) const {
    const std::string name = std::to_string(id) + expand;
    const Sprite* result = nullptr;
    for (const Sprite& sprite : sprites) {
        if (sprite.name == name) result = &sprite;
    }
    return result;
}

}  // namespace zp
