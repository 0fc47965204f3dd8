/*
 * Draws each prop button's picture from circles, lines, rounded boxes and polygons on a square
 * whose middle is (64, 64). A sprite name first goes through IconFor, which yields the short icon
 * name, and Paint then picks the drawing function by that short name. Shapes are laid from back to
 * front, so a later one covers an earlier one. The table of names and the chain in Paint are
 * separate, so a new prop needs an entry in both.
 */
#include "frontend/PropIcons.h"

#include <array>
#include <cmath>
#include <utility>

namespace zp {
namespace {

constexpr Vector2 kMid{64, 64};

void BlackHole(SpriteCanvas& c) {
    c.Circle(kMid, 56, Color{0.22f, 0.08f, 0.38f});
    // Spiral arms: dots winding in.
    for (int arm = 0; arm < 3; ++arm) {
        for (int i = 0; i < 14; ++i) {
            const float t = static_cast<float>(i) / 13.0f;
            // The arms start 2.094 radians, a third of a turn, apart, and each winds through 4.2
            // radians. From i = 0 to i = 13 the distance falls from 60 to 10 and the dot radius
            // from 9 to 2.
            const float a = static_cast<float>(arm) * 2.094f + t * 4.2f;
            const float r = 50.0f * (1.0f - t) + 10.0f;
            c.Circle(kMid + Vector2{std::cos(a) * r, std::sin(a) * r}, 7.0f * (1.0f - t) + 2.0f,
                     Color{0.75f, 0.45f, 1.0f, 0.9f});
        }
    }
    // Drawn last to cover the inner ends of the arms, which stop at distance 10.
    c.Circle(kMid, 18, Color{0.02f, 0.0f, 0.05f});
}

void Freeze(SpriteCanvas& c) {
    c.Circle(kMid, 56, Color{0.2f, 0.45f, 0.75f});
    const Color ice{0.85f, 0.95f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Three lines through the middle, 60 degrees apart, make six spokes.
        const float a = static_cast<float>(i) * kPi / 3;
        const Vector2 d{std::cos(a) * 42, std::sin(a) * 42};
        c.Line(kMid - d, kMid + d, 5, ice);
        // Little branches near both ends.
        for (float side : {-1.0f, 1.0f}) {
            const Vector2 tip = kMid + d * (0.62f * side);
            // A quarter of the spoke turned by 90 degrees; added and subtracted, it gives one
            // branch on either side.
            const Vector2 n{-d.y * 0.25f, d.x * 0.25f};
            c.Line(tip, tip + d * (0.2f * side) + n, 3, ice);
            c.Line(tip, tip + d * (0.2f * side) - n, 3, ice);
        }
    }
    c.Circle(kMid, 8, ice);
}

void Swamp(SpriteCanvas& c) {
    c.Circle(kMid, 56, Color{0.2f, 0.3f, 0.12f});
    c.Circle({64, 50}, 42, Color{0.3f, 0.52f, 0.15f});
    c.Circle({64, 44}, 30, Color{0.22f, 0.4f, 0.1f});
    const Color bubble{0.65f, 0.9f, 0.4f};
    c.Ring({48, 84}, 10, 2.5f, bubble);
    c.Ring({78, 94}, 7, 2.5f, bubble);
    c.Ring({84, 70}, 5, 2, bubble);
}

void Barrel(SpriteCanvas& c) {
    c.RoundRect({30, 12}, {98, 112}, 12, Color{0.82f, 0.12f, 0.08f});
    const Color hoop{0.35f, 0.05f, 0.04f};
    c.RoundRect({28, 28}, {100, 36}, 3, hoop);
    c.RoundRect({28, 88}, {100, 96}, 3, hoop);
    // The warning flame on its side.
    c.Polygon({{64, 80}, {52, 58}, {58, 46}, {64, 54}, {70, 46}, {76, 58}}, Color{1.0f, 0.8f, 0.15f});
    c.Circle({64, 120}, 5, Color{1.0f, 0.7f, 0.2f});
}

void Grid(SpriteCanvas& c) {
    c.RoundRect({10, 10}, {118, 118}, 14, Color{0.1f, 0.18f, 0.28f});
    const Color wire{0.45f, 0.9f, 1.0f};
    for (float x : {34.0f, 64.0f, 94.0f}) c.Line({x, 20}, {x, 108}, 3, wire);
    for (float y : {34.0f, 64.0f, 94.0f}) c.Line({20, y}, {108, y}, 3, wire);
    // A spark across it.
    c.Polygon({{78, 112}, {44, 66}, {62, 66}, {50, 16}, {86, 70}, {68, 70}}, Color{1.0f, 1.0f, 0.85f});
}

void Fence(SpriteCanvas& c) {
    const Color plank{0.62f, 0.4f, 0.2f};
    const Color dark{0.38f, 0.22f, 0.1f};
    c.RoundRect({12, 38}, {116, 50}, 3, dark);
    c.RoundRect({12, 78}, {116, 90}, 3, dark);
    // The planks come after the rails to lie over them. A step of 22 for a width of 16 leaves gaps
    // of 6, and the last plank spans 104 to 120.
    for (int i = 0; i < 5; ++i) {
        const float x = 16.0f + static_cast<float>(i) * 22.0f;
        c.RoundRect({x, 14}, {x + 16, 100}, 3, plank);
        c.Polygon({{x, 100}, {x + 16, 100}, {x + 8, 114}}, plank);
    }
}

constexpr std::array<std::pair<const char*, const char*>, 6> kNames{{{"prop_blackhole", "blackhole"},
                                                                     {"prop_freeze", "freeze"},
                                                                     {"prop_swamp", "swamp"},
                                                                     {"prop_barrel", "barrel"},
                                                                     {"prop_grid", "grid"},
                                                                     {"prop_fence", "fence"}}};

}  // namespace

std::string PropIcons::IconFor(const std::string& spriteName) {
    for (const auto& [name, icon] : kNames) {
        if (spriteName == name) return icon;
    }
    // An empty string matches no icon in the table, so the result can go straight to IsPropIcon or
    // Paint, which then answer false.
    return {};
}

bool PropIcons::IsPropIcon(const std::string& icon) {
    for (const auto& entry : kNames) {
        if (icon == entry.second) return true;
    }
    return false;
}

bool PropIcons::Paint(const std::string& icon, SpriteCanvas& canvas) {
    if (icon == "blackhole") {
        BlackHole(canvas);
    } else if (icon == "freeze") {
        Freeze(canvas);
    } else if (icon == "swamp") {
        Swamp(canvas);
    } else if (icon == "barrel") {
        Barrel(canvas);
    } else if (icon == "grid") {
        Grid(canvas);
    } else if (icon == "fence") {
        Fence(canvas);
    } else {
        // The canvas is left untouched for an unknown name.
        return false;
    }
    return true;
}

}  // namespace zp
