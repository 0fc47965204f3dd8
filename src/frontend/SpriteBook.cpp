/*
 * Turns a sprite name into a stack of layers and paints the pictures it needs into one shared
 * atlas. Look answers from its cache or calls Build, which chooses the layers by testing the name.
 * Build passes weapon pictures straight to Add, and icons through IconPicture, which keeps one
 * copy of each icon. Add packs pictures into shelves and their space is not given back while the
 * book lives. Init has to succeed before the first Look, and the destructor needs the same OpenGL
 * context current.
 */
#include "frontend/SpriteBook.h"

#include <cctype>
#include <charconv>

#include "frontend/AtlasTexture.h"
#include "frontend/SpriteCanvas.h"
#include "frontend/SpritePictures.h"

namespace zp {
namespace {

// Empty pixels kept after each picture in x and y, so that filtering at its edge does not pick up
// the neighbour.
constexpr int kPadding = 2;

SpriteLayer Shadow(float radius) {
    SpriteLayer l;
    l.kind = SpriteLayer::Kind::RoundRect;
    l.radius = radius;
    l.softness = 9;
    l.offset = {0, -6};
    l.color = Color{0, 0, 0, 0.35f};
    l.tinted = false;
    return l;
}

SpriteLayer Body(float radius, float border, float gradient) {
    SpriteLayer l;
    l.kind = SpriteLayer::Kind::RoundRect;
    l.radius = radius;
    l.border = border;
    l.gradient = gradient;
    return l;
}

SpriteLayer RingLayer(float radius, float thickness) {
    SpriteLayer l;
    l.kind = SpriteLayer::Kind::Ring;
    l.radius = radius;
    l.thickness = thickness;
    return l;
}

// "1007_UI" → 1007, "_UI".
bool WeaponName(const std::string& name, int& id, std::string& suffix) {
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore == 0) return false;
    auto [end, ec] = std::from_chars(name.data(), name.data() + underscore, id);
    // The digits must reach right up to the underscore: "12a_UI" parses as 12 but stops at the
    // "a", so it is no weapon. `id` may have been written even when the answer is false.
    if (ec != std::errc{} || end != name.data() + underscore) return false;
    suffix = name.substr(underscore);
    return suffix == "_UI" || suffix == "_z";
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

SpriteBook::~SpriteBook() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SpriteBook::Init(std::string& error) {
    texture_ = MakeAtlasTexture(kAtlasSize, GL_RGBA8, GL_RGBA);
    // Clear it, so filtering at picture edges reads transparent black.
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // There is no bind here, so MakeAtlasTexture has to leave the new texture bound. The upload is
    // 2048 × 2048 × 4 bytes, 16 MiB.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot make the sprite atlas";
        return false;
    }
    return true;
}

// Pictures go left to right along a shelf as high as its tallest picture; one that does not fit in
// the remaining width starts the next shelf. A 128-pixel icon takes 130 with its padding, so 15
// icons fill 1950 of 2048 pixels and the 16th moves to x = 0, y = 130.
bool SpriteBook::Add(const SpriteCanvas& canvas, Rect& uv) {
    const int w = canvas.width() + kPadding;
    const int h = canvas.height() + kPadding;
    if (shelfX_ + w > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kAtlasSize || w > kAtlasSize) return false;
    const std::vector<std::uint8_t> pixels = canvas.Rgba();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, canvas.width(), canvas.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    const float size = static_cast<float>(kAtlasSize);
    // The padding stays outside the rect: an icon spans 128 / 2048 = 0.0625 each way. Canvas rows
    // are stored bottom first, so the rect's origin is the picture's bottom-left corner.
    uv = Rect{static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_) / size,
              static_cast<float>(canvas.width()) / size, static_cast<float>(canvas.height()) / size};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Sprite names that share an icon share its place in the atlas. The place is recorded only after
// Add succeeds, so a failed icon is tried again on the next request.
bool SpriteBook::IconPicture(const std::string& icon, Rect& uv) {
    const std::string key = "icon:" + icon;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        uv = it->second;
        return true;
    }
    SpriteCanvas canvas(SpritePictures::kIconSize, SpritePictures::kIconSize);
    SpritePictures::PaintIcon(icon, canvas);
    if (!Add(canvas, uv)) return false;
    pictures_[key] = uv;
    return true;
}

// The reference stays valid as long as the book: unordered_map does not move its elements when it
// grows, and nothing here erases them. Because looks are kept, `weaponKind` has to be set before
// the first weapon name is asked for.
const SpriteLook& SpriteBook::Look(const std::string& name) {
    if (auto it = looks_.find(name); it != looks_.end()) return it->second;
    return looks_.emplace(name, Build(name)).first->second;
}

// The first test that fits decides, so the order matters: "level_cell" and "level_current" must
// come before the general "level_" prefix, and "pause_button" becomes a button plate without its
// icon word being looked up.
SpriteLook SpriteBook::Build(const std::string& name) {
    SpriteLook look;
    auto& layers = look.layers;

    int weaponId = 0;
    std::string suffix;
    if (WeaponName(name, weaponId, suffix)) {
        // The large picture is painted at twice the resolution.
        const int height = suffix == "_z" ? 256 : 128;
        // Gives 320 × 128 or 640 × 256 pixels, both matching the layer's aspect of 2.5.
        SpriteCanvas canvas(height * 5 / 2, height);
        SpritePictures::PaintWeapon(weaponId, weaponKind ? weaponKind(weaponId) : WeaponType::Shoots, canvas);
        SpriteLayer picture;
        picture.kind = SpriteLayer::Kind::Picture;
        picture.aspect = 2.5f;
        // When the atlas is full, the name goes on to the tests below and still gets some layers.
        if (Add(canvas, picture.uv)) {
            layers.push_back(picture);
            return look;
        }
    }

    if (name == "dot" || name.find("circle") != std::string::npos) {
        SpriteLayer disc = Body(0.5f, 0, 0);
        disc.aspect = 1.0f;
        layers.push_back(disc);
    } else if (StartsWith(name, "mode_")) {
        // A switch face: a rounded plate with its symbol.
        layers.push_back(Body(0.3f, 2, 0.15f));
        Rect uv;
        const std::string icon = SpritePictures::IconFor(name);
        // Without an icon, or without room for it, the plate stands alone.
        if (!icon.empty() && IconPicture(icon, uv)) {
            SpriteLayer symbol;
            symbol.kind = SpriteLayer::Kind::Picture;
            symbol.aspect = 1.0f;
            // On a plate 100 pixels high and at least as wide, this leaves 12 free on each side
            // and 76 for the symbol.
            symbol.inset = 0.12f;
            symbol.uv = uv;
            symbol.tinted = false;
            symbol.symbol = true;
            layers.push_back(symbol);
        }
    } else if (name == "ring") {
        SpriteLayer ring = RingLayer(0.5f, 5);
        ring.aspect = 1.0f;
        layers.push_back(ring);
    } else if (name == "edge_glow") {
        // A soft band along the element's edges (the screen-edge flashes).
        SpriteLayer band = RingLayer(0.04f, 36);
        band.softness = 80;
        layers.push_back(band);
    } else if (name == "dim" || name == "white" || name == "mask" || name.empty()) {
        SpriteLayer solid;
        solid.kind = SpriteLayer::Kind::Solid;
        layers.push_back(solid);
    } else if (name.find("button") != std::string::npos) {
        // Stacks are pushed bottom layer first: shadow, body, then symbol.
        layers.push_back(Shadow(0.22f));
        layers.push_back(Body(0.22f, 3, 0.14f));
    } else if (name.find("panel") != std::string::npos || name.find("dialog") != std::string::npos ||
               name.find("frame") != std::string::npos) {
        layers.push_back(Shadow(0.05f));
        layers.push_back(Body(0.05f, 3, 0.08f));
    } else if (name == "bar" || name.find("slider") != std::string::npos || name.find("progress") != std::string::npos) {
        layers.push_back(Body(0.5f, 0, 0.25f));
    } else if (name == "level_cell") {
        layers.push_back(Shadow(0.22f));
        layers.push_back(Body(0.22f, 3, 0.1f));
    } else if (name == "level_current") {
        layers.push_back(RingLayer(0.22f, 8));
    } else if (StartsWith(name, "level_")) {
        layers.push_back(RingLayer(0.22f, 3));
    } else if (name == "cross" || name.find("crosshair") != std::string::npos) {
        Rect uv;
        if (IconPicture(SpritePictures::IconFor(name), uv)) {
            SpriteLayer picture;
            picture.kind = SpriteLayer::Kind::Picture;
            picture.aspect = 1.0f;
            picture.uv = uv;
            layers.push_back(picture);
        }
    } else {
        const std::string icon = SpritePictures::IconFor(name);
        const bool badge = StartsWith(name, "icon_") || StartsWith(name, "buff_") || StartsWith(name, "badge");
        Rect uv;
        // Coloured icons are shown as they are under any name that gets here, white ones only
        // under names that do not ask for a badge. IconPicture comes last in the condition because
        // it may use up atlas space.
        if (!icon.empty() && (!badge || SpritePictures::IsColoured(icon)) && IconPicture(icon, uv)) {
            // A picture with its own colours.
            SpriteLayer picture;
            picture.kind = SpriteLayer::Kind::Picture;
            picture.aspect = 1.0f;
            picture.uv = uv;
            layers.push_back(picture);
        } else if (badge || !icon.empty()) {
            // A round badge in the image's colour with a white symbol on it.
            SpriteLayer shadow = Shadow(0.5f);
            shadow.aspect = 1.0f;
            layers.push_back(shadow);
            SpriteLayer body = Body(0.5f, 4, 0.18f);
            body.aspect = 1.0f;
            layers.push_back(body);
            if (!icon.empty() && IconPicture(icon, uv)) {
                SpriteLayer symbol;
                symbol.kind = SpriteLayer::Kind::Picture;
                symbol.aspect = 1.0f;
                symbol.inset = 0.22f;
                symbol.uv = uv;
                // Keeps the symbol white while the body below takes the image's colour.
                symbol.tinted = false;
                symbol.symbol = true;
                symbol.color = Color{1, 1, 1, 0.95f};
                layers.push_back(symbol);
            }
        } else {
            layers.push_back(Body(0.15f, 2, 0.08f));
        }
    }
    return look;
}

}  // namespace zp
