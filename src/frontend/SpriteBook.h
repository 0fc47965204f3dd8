#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/GLApi.h"

#include "data/WeaponType.h"
#include "platform/core/Math.h"

namespace zp {

class SpriteCanvas;

// One layer of a sprite as the UI draws it into an element's rect.
struct SpriteLayer {
    enum class Kind { Solid, RoundRect, Ring, Picture };
    Kind kind = Kind::RoundRect;
    float radius = 0;     // corner radius, share of the smaller side (0.5: a pill or a circle)
    float thickness = 0;  // Ring: line width, canvas pixels
    float border = 0;     // RoundRect: width of the lighter rim, canvas pixels
    float gradient = 0;   // lighter at the top, darker at the bottom
    float softness = 1;   // edge blur, canvas pixels
    Vector2 offset;       // canvas pixels (drop shadows)
    float inset = 0;      // share of the smaller side left free all round (symbols on badges)
    float aspect = 0;     // > 0: drawn centred at this width / height (circles, pictures)
    Color color = Color::White();
    bool tinted = true;   // multiplied by the image's colour; else only by its alpha
    bool symbol = false;  // left out when the image carries a caption of its own
    Rect uv;              // Picture: its place in the atlas, 0..1
};

struct SpriteLook {
    std::vector<SpriteLayer> layers;
};

// Turns sprite names into looks, painting the pictures they need into one
// texture atlas on first use. Names the game uses get their own looks
// ("button", "panel", "dim", "bar", "level_cell", "icon_pause", "buff_*",
// weapon pictures "<id>_UI" and "<id>_z"); others are read for a known icon
// word, and otherwise drawn as a plain rounded panel.
class SpriteBook {
public:
    static constexpr int kAtlasSize = 2048;

    SpriteBook() = default;
    ~SpriteBook();
    SpriteBook(const SpriteBook&) = delete;
    SpriteBook& operator=(const SpriteBook&) = delete;

    bool Init(std::string& error);
    const SpriteLook& Look(const std::string& name);

    // The kind of a weapon by its id, for weapon pictures (the game's).
    std::function<WeaponType(int)> weaponKind;
    GLuint texture() const { return texture_; }

private:
    SpriteLook Build(const std::string& name);
    // Packs a painted picture into the atlas; false when it is full.
    bool Add(const SpriteCanvas& canvas, Rect& uv);
    bool IconPicture(const std::string& icon, Rect& uv);

    std::unordered_map<std::string, SpriteLook> looks_;
    std::unordered_map<std::string, Rect> pictures_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace zp
