/*
 * Chooses an icon for a sprite name and paints icons and weapons from simple shapes on a
 * SpriteCanvas. IconFor gives an icon's name, which PaintIcon turns into shapes; PropIcons is
 * asked first in both. PaintWeapon picks an accent colour from the id and a gun body from the
 * type, and draws through WeaponPen, which scales a fixed frame to the canvas. Later shapes cover
 * earlier ones, so the order of the calls is part of each picture.
 */
#include "frontend/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "data/WeaponType.h"
#include "frontend/PropIcons.h"

namespace zp {
namespace {

// Most icons use just these two: white takes on the tint of the layer that shows it, and the
// bluish grey marks details inside the white.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShade{0.74f, 0.78f, 0.86f, 1};

std::string Lower(std::string text) {
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // have in non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void Star(SpriteCanvas& c, Vector2 centre, float outer, float inner, Color color) {
    std::array<Vector2, 10> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Starts straight up and steps by 36 degrees, so outer points fall at 90, 162, 234 degrees
        // and so on, with an inner point halfway between.
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        p[i] = centre + Vector2{std::cos(a) * r, std::sin(a) * r};
    }
    c.Polygon(p, color);
}

// Alpha is kept. A factor above 1 can push a channel past 1, as 0.90 × 1.2 = 1.08 does; Rgba
// clamps it when the bytes are made.
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// PaintWeapon indexes this by the id's last digit, so the table has to keep ten entries.
const Color kAccents[] = {
    {0.85f, 0.62f, 0.15f}, {0.25f, 0.55f, 0.85f}, {0.75f, 0.22f, 0.18f}, {0.35f, 0.65f, 0.30f},
    {0.55f, 0.35f, 0.75f}, {0.90f, 0.45f, 0.15f}, {0.25f, 0.75f, 0.75f}, {0.70f, 0.70f, 0.72f},
    {0.55f, 0.42f, 0.25f}, {0.90f, 0.30f, 0.55f},
};

// Paints in units of a 250 × 100 frame scaled onto the canvas.
class WeaponPen {
public:
    // The scale comes from the height alone: 128 pixels give 1.28, so P(100, 50) lands on (128,
    // 64). The canvas has to be 2.5 times as wide as high for the frame to fill it, and has to
    // outlive the pen.
    explicit WeaponPen(SpriteCanvas& canvas)
        : c_(canvas), s_(static_cast<float>(canvas.height()) / 100.0f) {}

    Vector2 P(float x, float y) const { return {x * s_, y * s_}; }
    void Rect(float x0, float y0, float x1, float y1, float r, Color color) {
        c_.RoundRect(P(x0, y0), P(x1, y1), r * s_, color);
    }
    void Poly(std::initializer_list<Vector2> units, Color color) {
        std::array<Vector2, 8> p{};
        std::size_t n = 0;
        for (const Vector2& u : units) {
            // Room for eight points; further ones are dropped. The guns here pass four at a time.
            if (n < p.size()) p[n++] = P(u.x, u.y);
        }
        c_.Polygon(std::span<const Vector2>(p.data(), n), color);
    }
    void Disc(float x, float y, float r, Color color) { c_.Circle(P(x, y), r * s_, color); }
    // As on the canvas, w is half the line's width: radius 8 with w 2 covers 6 to 10 units. The
    // same holds for Stroke.
    void Hoop(float x, float y, float r, float w, Color color) { c_.Ring(P(x, y), r * s_, w * s_, color); }
    void Stroke(float x0, float y0, float x1, float y1, float w, Color color) {
        c_.Line(P(x0, y0), P(x1, y1), w * s_, color);
    }

private:
    SpriteCanvas& c_;
    float s_;
};

constexpr Color kMetal{0.22f, 0.24f, 0.27f};
constexpr Color kDark{0.12f, 0.13f, 0.15f};
constexpr Color kLight{0.55f, 0.58f, 0.62f};
constexpr Color kWood{0.50f, 0.30f, 0.15f};

// The id varies the model: a multiple of 3 gets a wooden stock and an odd id gets a sight on top.
// So 1008 has wood alone, 1009 the sight alone and 1011 both.
void Rifle(WeaponPen& w, int id, Color accent) {
    const bool wooden = id % 3 == 0;
    const Color stock = wooden ? kWood : kDark;
    w.Poly({{8, 36}, {62, 50}, {62, 67}, {10, 63}}, stock);
    w.Poly({{68, 50}, {84, 50}, {79, 26}, {65, 27}}, kDark);
    w.Rect(58, 47, 152, 72, 3, kMetal);
    w.Poly({{100, 48}, {117, 48}, {113, 18}, {97, 21}}, kDark);
    w.Rect(148, 51, 198, 69, 3, accent);
    w.Rect(196, 57, 238, 63, 1, kMetal);
    w.Rect(234, 54, 244, 66, 1, kDark);
    w.Rect(201, 62, 205, 71, 1, kDark);
    w.Stroke(62, 70, 148, 70, 1.2f, kLight);
    if (id % 2 == 1) {
        // The two mounts run from 71 to 78, overlapping the body below (up to 72) and the sight
        // above (from 76), so no gap shows.
        w.Rect(100, 71, 104, 78, 1, kDark);
        w.Rect(128, 71, 132, 78, 1, kDark);
        w.Rect(88, 76, 144, 88, 6, kDark);
        w.Disc(144, 82, 5, Scaled(accent, 1.2f));
    }
    if (id == 2001) return;
    // A darker groove inside the accent-coloured fore-end, which spans 148 to 198 and 51 to 69.
    w.Rect(150, 60, 196, 62, 1, Scaled(accent, 0.7f));
}

void Shotgun(WeaponPen& w, int id, Color accent) {
    if (id == 1005) {
        // The flame weapon: a fuel tank under a wide nozzle.
        w.Poly({{8, 40}, {58, 50}, {58, 66}, {10, 62}}, kDark);
        w.Rect(56, 46, 140, 72, 4, kMetal);
        w.Rect(64, 18, 130, 42, 11, Color{0.85f, 0.30f, 0.10f});
        w.Stroke(72, 38, 122, 38, 2, Color{1.0f, 0.55f, 0.25f});
        w.Rect(138, 52, 206, 66, 2, kDark);
        w.Poly({{204, 48}, {204, 70}, {232, 78}, {232, 40}}, kMetal);
        w.Disc(240, 59, 9, Color{1.0f, 0.6f, 0.1f, 0.9f});
        w.Disc(240, 59, 5, Color{1.0f, 0.9f, 0.5f});
        return;
    }
    const bool twin = id == 1002;
    w.Poly({{6, 34}, {60, 50}, {60, 68}, {8, 62}}, kWood);
    w.Rect(58, 47, 114, 71, 3, kMetal);
    w.Hoop(82, 42, 8, 2, kDark);
    w.Rect(110, 59, 238, 69, 2, kMetal);
    if (twin) {
        // The twin has a second barrel right under the first, meeting it at 59, in place of the
        // thin tube and wooden grip of the other models.
        w.Rect(110, 49, 238, 59, 2, kDark);
    } else {
        w.Rect(120, 52, 238, 58, 1, kDark);
        w.Rect(128, 43, 178, 57, 4, kWood);
        // Six grooves, at x 134 to 174, within the grip's 128 to 178.
        for (float x = 134; x < 176; x += 8) w.Stroke(x, 45, x, 55, 1, Scaled(kWood, 0.7f));
    }
    w.Stroke(62, 69, 236, 69, 1, kLight);
    w.Rect(230, 58, 240, 70, 1, accent);
    // These extras come last so that they lie over the finished gun, and each belongs to one id.
    if (id == 1004) {
        w.Disc(92, 34, 16, accent);
        w.Disc(92, 34, 7, kDark);
    }
    if (id == 1006) {
        // Five hoops, at x 140 to 212, centred on the upper barrel, which spans 59 to 69.
        for (float x = 140; x < 230; x += 18) w.Hoop(x, 64, 8, 1.6f, Color{0.4f, 0.8f, 1.0f});
    }
    if (id == 1003) w.Rect(70, 72, 104, 78, 2, accent);
}

void Handgun(WeaponPen& w, int id, Color accent) {
    if (id == 1015) {
        // The revolver: a cylinder and a long barrel.
        w.Poly({{74, 50}, {102, 50}, {94, 12}, {64, 14}}, kWood);
        w.Rect(72, 48, 100, 68, 3, kMetal);
        w.Rect(96, 44, 128, 72, 7, kDark);
        w.Stroke(100, 58, 124, 58, 1.5f, kLight);
        w.Rect(124, 58, 206, 68, 2, kMetal);
        w.Rect(198, 66, 204, 72, 1, kDark);
        w.Hoop(110, 40, 8, 2, kDark);
        return;
    }
    // This is the x where the slide ends, not its size: the slide starts at 68. The parts near the
    // muzzle are placed relative to it, so they move along when it changes.
    const float length = id == 1017 ? 190.0f : 172.0f;
    w.Poly({{76, 50}, {106, 50}, {98, 12}, {66, 14}}, kDark);
    w.Rect(70, 46, length - 8, 58, 2, kMetal);
    w.Rect(68, 56, length, 75, 4, id == 1016 ? Color{0.75f, 0.65f, 0.35f} : kMetal);
    w.Hoop(114, 42, 8, 2, kDark);
    // Four grip grooves at the back of the slide, at x 76, 82, 88 and 94.
    for (float x = 76; x < 100; x += 6) w.Stroke(x, 60, x, 72, 1, kDark);
    w.Stroke(100, 73, length - 6, 73, 1, kLight);
    // The glowing line runs 10 units past the slide, to x 182 for this id.
    if (id == 1018) w.Stroke(104, 66, length + 10, 66, 2.2f, Color{0.35f, 0.95f, 1.0f});
    if (id == 1017) w.Rect(length - 4, 58, length + 8, 74, 2, kDark);
    w.Rect(length - 12, 74, length - 6, 79, 1, accent);
}

void RepelGun(WeaponPen& w, Color accent) {
    w.Poly({{70, 48}, {88, 48}, {82, 18}, {66, 20}}, kDark);
    w.Rect(52, 44, 150, 74, 6, kMetal);
    // The horn widens from 30 to 66 units around y 59, the height on which both hoops are centred
    // too.
    w.Poly({{148, 44}, {148, 74}, {206, 92}, {206, 26}}, accent);
    w.Hoop(176, 59, 14, 2.5f, Color{0.6f, 0.9f, 1.0f});
    w.Hoop(198, 59, 24, 2.5f, Color{0.6f, 0.9f, 1.0f, 0.7f});
    w.Stroke(58, 70, 144, 70, 1.2f, kLight);
}

void RotaryGun(WeaponPen& w, Color accent) {
    w.Rect(40, 36, 126, 80, 8, kMetal);
    w.Stroke(60, 88, 108, 88, 4, kDark);
    w.Stroke(60, 80, 60, 88, 3, kDark);
    w.Stroke(108, 80, 108, 88, 3, kDark);
    // Each barrel is 8 units thick and they sit 10 apart, which leaves gaps of 2. The middle one
    // is light to set it off; comparing floats with == works because y holds the very literal from
    // the list.
    for (float y : {48.0f, 58.0f, 68.0f}) w.Rect(124, y - 4, 238, y + 4, 2, y == 58.0f ? kLight : kDark);
    // Painted after the barrels, so the bands wrap all three: they span 40 to 76, the barrels 44
    // to 72. The last band ends at 238, flush with the barrels.
    for (float x : {150.0f, 196.0f, 232.0f}) w.Rect(x, 40, x + 6, 76, 2, accent);
    w.Disc(72, 30, 18, kDark);
    w.Disc(72, 30, 8, accent);
}

}  // namespace

// PropIcons sees the name as given, while the word list is matched against its lower-case form. An
// empty result means that no word was found, and SpriteBook then draws the sprite without a
// picture or symbol.
std::string SpritePictures::IconFor(const std::string& spriteName) {
    if (std::string prop = PropIcons::IconFor(spriteName); !prop.empty()) return prop;
    const std::string n = Lower(spriteName);
    // Words match anywhere in the name and the first hit wins, so a longer word has to stand
    // before one it contains: with "cross" ahead of "crosshair", the latter could not be reached.
    // Likewise "repeater" precedes "bullet", so a name with both gets three bullets.
    static const std::pair<const char*, const char*> kWords[] = {
        {"pause", "pause"},   {"gatling", "gatling"}, {"gateling", "gatling"}, {"rotary", "gatling"},
        {"shield", "shield"}, {"protect", "shield"},  {"invincible", "shield"}, {"energy", "energy"},
        {"power", "energy"},  {"bolt", "energy"},     {"coin", "coin"},         {"gold", "coin"},
        {"heart", "heart"},   {"life", "heart"},      {"star", "star"},         {"lock", "lock"},
        {"plus", "plus"},     {"add", "plus"},        {"close", "close"},       {"cancel", "close"},
        {"play", "play"},     {"video", "video"},     {"skull", "skull"},       {"zombie", "skull"},
        {"crosshair", "crosshair"}, {"aim", "crosshair"}, {"sight", "crosshair"}, {"cross", "cross"},
        {"single", "bullet"}, {"repeater", "bullets"}, {"bullet", "bullet"},      {"arrow", "arrow"},
        {"next", "arrow"},    {"speed", "arrow"},     {"accelerat", "arrow"},   {"invisible", "skull"},
        {"gear", "gear"},     {"settings", "gear"},
    };
    for (const auto& [word, icon] : kWords) {
        if (Has(n, word)) return icon;
    }
    return {};
}

// These icons bring their own colours, so SpriteBook shows them bare instead of as a symbol on a
// badge. A new coloured icon has to be listed here to be treated that way.
bool SpritePictures::IsColoured(const std::string& icon) {
    return icon == "coin" || icon == "heart" || PropIcons::IsPropIcon(icon);
}

void SpritePictures::PaintIcon(const std::string& icon, SpriteCanvas& c) {
    // The coordinates below are fixed pixels around this centre and are not scaled, so the canvas
    // has to be the size they were laid out for.
    const Vector2 mid{64, 64};
    // A prop icon is finished here, before the names below are looked at.
    if (PropIcons::Paint(icon, c)) return;
    if (icon == "pause") {
        c.RoundRect({36, 28}, {56, 100}, 5, kWhite);
        c.RoundRect({72, 28}, {92, 100}, 5, kWhite);
    } else if (icon == "gear") {
        // A cog: eight teeth round a wheel with a hub.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            // The teeth reach radius 52. The wheel of radius 38, painted next, covers their inner
            // halves and leaves bumps round the rim.
            c.Circle(mid + Vector2{std::cos(a) * 40, std::sin(a) * 40}, 12, kWhite);
        }
        c.Circle(mid, 38, kWhite);
        c.Circle(mid, 15, kShade);
    } else if (icon == "gatling") {
        c.Ring(mid, 46, 5, kWhite);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3;
            // Six barrels on a circle of radius 25 have centres 25 apart; at radius 10 each, that
            // leaves 5 pixels between neighbours.
            c.Circle(mid + Vector2{std::cos(a) * 25, std::sin(a) * 25}, 10, kWhite);
        }
        c.Circle(mid, 8, kShade);
    } else if (icon == "shield") {
        c.Polygon({{64, 114}, {104, 100}, {100, 54}, {64, 14}, {28, 54}, {24, 100}}, kWhite);
        c.Polygon({{64, 98}, {88, 90}, {86, 58}, {64, 32}}, kShade);
    } else if (icon == "energy") {
        c.Polygon({{76, 118}, {32, 58}, {60, 58}, {48, 10}, {96, 74}, {67, 74}}, kWhite);
    } else if (icon == "coin") {
        // Discs from large to small: the 56 shows as a 6-pixel rim round the 50, then come an
        // inner ring, a square turned into a diamond and a half-clear highlight.
        c.Circle(mid, 56, Color{0.80f, 0.52f, 0.08f});
        c.Circle(mid, 50, Color{0.98f, 0.78f, 0.22f});
        c.Ring(mid, 40, 3, Color{0.85f, 0.58f, 0.10f});
        c.Box(mid, {16, 16}, 45, Color{0.88f, 0.62f, 0.12f});
        c.Circle({46, 84}, 8, Color{1, 1, 1, 0.5f});
    } else if (icon == "heart") {
        const Color red{0.90f, 0.18f, 0.24f};
        // Two lobes and a triangle in the same opaque red merge into one shape without visible
        // seams.
        c.Circle({44, 80}, 28, red);
        c.Circle({84, 80}, 28, red);
        c.Polygon({{18, 72}, {110, 72}, {64, 14}}, red);
        c.Circle({40, 88}, 9, Color{1, 1, 1, 0.45f});
    } else if (icon == "star") {
        Star(c, mid, 56, 24, kWhite);
    } else if (icon == "lock") {
        c.Ring({64, 78}, 24, 7, kWhite);
        // Painted over the ring, the body hides its lower part, so what remains reads as a
        // shackle.
        c.RoundRect({30, 14}, {98, 72}, 10, kWhite);
        c.Circle({64, 48}, 9, kShade);
        c.RoundRect({60, 26}, {68, 46}, 3, kShade);
    } else if (icon == "plus") {
        c.RoundRect({54, 18}, {74, 110}, 6, kWhite);
        c.RoundRect({18, 54}, {110, 74}, 6, kWhite);
    } else if (icon == "close") {
        c.Box(mid, {50, 10}, 45, kWhite);
        c.Box(mid, {50, 10}, -45, kWhite);
    } else if (icon == "play") {
        c.Polygon({{40, 22}, {40, 106}, {108, 64}}, kWhite);
    } else if (icon == "video") {
        c.RoundRect({14, 34}, {86, 94}, 12, kWhite);
        c.Polygon({{84, 64}, {116, 92}, {116, 36}}, kWhite);
        c.Polygon({{40, 48}, {40, 80}, {64, 64}}, kShade);
    } else if (icon == "skull") {
        c.Circle({64, 74}, 42, kWhite);
        c.RoundRect({42, 18}, {86, 52}, 8, kWhite);
        c.Circle({47, 72}, 11, kShade);
        c.Circle({81, 72}, 11, kShade);
        c.Polygon({{64, 58}, {58, 46}, {70, 46}}, kShade);
    } else if (icon == "crosshair") {
        c.Ring(mid, 40, 4, kWhite);
        c.Line({64, 6}, {64, 40}, 4, kWhite);
        c.Line({64, 88}, {64, 122}, 4, kWhite);
        c.Line({6, 64}, {40, 64}, 4, kWhite);
        c.Line({88, 64}, {122, 64}, 4, kWhite);
        c.Circle(mid, 6, kWhite);
    } else if (icon == "cross") {
        // Four ticks around an open middle: the crosshair of a shot.
        c.Line({64, 8}, {64, 44}, 5, kWhite);
        c.Line({64, 84}, {64, 120}, 5, kWhite);
        c.Line({8, 64}, {44, 64}, 5, kWhite);
        c.Line({84, 64}, {120, 64}, 5, kWhite);
    } else if (icon == "bullet" || icon == "bullets") {
        const float spacing = 30;
        const int count = icon == "bullet" ? 1 : 3;
        for (int i = 0; i < count; ++i) {
            // Centres the row on 64: three bullets stand at 34, 64 and 94, a single one at 64.
            // Each is 20 wide, so the gaps are 10.
            const float x = 64 + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing;
            c.RoundRect({x - 10, 18}, {x + 10, 82}, 3, kWhite);
            c.Polygon({{x - 10, 82}, {x + 10, 82}, {x + 7, 100}, {x, 110}, {x - 7, 100}}, kWhite);
            c.Line({x - 10, 30}, {x + 10, 30}, 2, kShade);
        }
    } else if (icon == "arrow") {
        c.Polygon({{16, 50}, {70, 50}, {70, 24}, {114, 64}, {70, 104}, {70, 78}, {16, 78}}, kWhite);
    } else {
        // An unknown icon name, the empty one included, still gives a visible picture: a plain
        // disc.
        c.Circle(mid, 30, kWhite);
    }
}

void SpritePictures::PaintWeapon(int weaponId, WeaponType type, SpriteCanvas& canvas) {
    // The last digit picks the colour: 1007 takes entry 7. abs keeps a negative id from giving a
    // negative index.
    const Color accent = kAccents[static_cast<std::size_t>(std::abs(weaponId) % 10)];
    WeaponPen pen(canvas);
    // This id is tested before the type, so it gets the rotary gun whatever type is passed.
    if (weaponId == 2001) {
        RotaryGun(pen, accent);
        return;
    }
    // Chain and Null share the rifle with Shoots. There is no default, so a value outside these
    // cases would leave the canvas transparent.
    switch (type) {
        case WeaponType::MeleeAttackGroup: Shotgun(pen, weaponId, accent); break;
        case WeaponType::HighHurt: Handgun(pen, weaponId, accent); break;
        case WeaponType::repel: RepelGun(pen, accent); break;
        case WeaponType::Shoots:
        case WeaponType::Chain:
        case WeaponType::Null: Rifle(pen, weaponId, accent); break;
    }
}

}  // namespace zp
