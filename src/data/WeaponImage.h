#pragma once

#include <string>
#include <vector>

#include "platform/storage/JsonRecord.h"
#include "platform/ui/Sprite.h"

namespace zp {

// The weapon pictures, named weapon id + suffix: "_UI" for the small icon
// on weapon buttons, "_z" for the large picture. Stored as a list of names.
struct AllWeaponImage {
    std::vector<Sprite> sprites;

    // The last picture named the decimal `id` followed by `expand`, or nullptr.
    const Sprite* GetSprite(int id, const std::string& expand) const;
};

template <typename V>
void VisitFields(AllWeaponImage& r, V&& v) {
    v("sprites", r.sprites);
}

// In JSON a picture is its name.
inline void to_json(Json& j, const Sprite& sprite) { j = sprite.name; }
inline void from_json(const Json& j, Sprite& sprite) { j.get_to(sprite.name); }

}  // namespace zp
