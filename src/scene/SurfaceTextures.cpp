/*
 * Paints square pictures of street, house and weapon surfaces pixel by pixel. MakeSurfaces walks
 * the enum and MakeSurface picks a painter, a function from a position to a colour, which Paint
 * runs over the whole picture before it builds the mips. In the position, u runs across and v
 * down, both between 0 and 1. Painters multiply them by the periods of their TileNoise, or by
 * whole counts of rows and lines, which is what lets opposite edges meet. The seeds are constants,
 * so nothing varies between runs.
 */
#include "scene/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "scene/ArtHash.h"
#include "scene/TileNoise.h"

namespace zp {
namespace {

using Painter = std::function<Color(float u, float v, int x, int y)>;

// The clamp lets callers pass a weight outside 0..1: Rust does so at both ends, and Hedge's weight
// can drop below 0.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
// Factors above 1 brighten and are not clamped here, so a new painter has to pick colours that
// stay within 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Distance from u to the nearest multiple of `step`, in steps.
float ToLine(float u, float step) {
    // Both sides of a line count alike: with a step of 0.5, 0.49 has the fraction 0.98 and gives
    // 0.02, as 0.51 does. The result is at most 0.5.
    const float f = u / step - std::floor(u / step);
    return std::min(f, 1.0f - f);
}

Texture Paint(const char* name, int size, const Painter& painter) {
    Texture texture = BlankTexture(name, size, size);
    TextureLevel& level = texture.levels.front();
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly inside 0..1: at size 256 the first
            // is 0.00195. Brick's row therefore cannot reach 8.
            level.Set(x, y, painter((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv, x, y));
        }
    }
    // The smaller levels are derived from the first, so it has to be finished by now.
    BuildMips(texture);
    return texture;
}

Color Asphalt(float u, float v, int x, int y) {
    // The noise objects are static so that they are built once, not for each pixel. This holds for
    // the other painters as well.
    static const TileNoise grain(11, 8), cracks(12, 4);
    Color c = Shade(Color{0.23f, 0.23f, 0.24f}, 0.8f + 0.35f * grain.Fractal(u * 8, v * 8, 4));
    c = Shade(c, 0.85f + 0.3f * Hash01(5, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));  // stones
    // Where smooth noise passes through 0.5 it draws thin winding lines, and a narrow band around
    // that value makes the cracks. The second noise then breaks them up; its shift of 5 cells
    // keeps it from following the grain of the base colour.
    const float crack = std::fabs(cracks.Fractal(u * 4, v * 4, 3) - 0.5f);
    if (crack < 0.005f && grain.Value(u * 8 + 5, v * 8) > 0.45f) c = Shade(c, 0.6f);  // cracks, here and there
    // A dashed lane mark down the middle, worn where the tyres run.
    if (std::fabs(u - 0.5f) < 0.025f && v > 0.2f && v < 0.75f) c = Mix(c, Color{0.85f, 0.83f, 0.72f}, 0.3f + 0.6f * grain.Value(u * 8 + 3, v * 8));
    return c;
}

Color Brick(float u, float v, int, int) {
    static const TileNoise grain(21, 16);
    const int rows = 8, across = 4;
    const int row = static_cast<int>(v * rows);
    // Odd rows move by half a brick. The number of rows is even, so the pattern still alternates
    // where one tile follows another.
    const float shifted = u * across + (row % 2 ? 0.5f : 0.0f);
    // The remainder joins the two halves of a brick cut by the tile's edge. In an odd row u 0.95
    // gives 4.3 and so column 0, as does u 0.05 with 0.7, and both halves get the same tone.
    const int column = static_cast<int>(std::floor(shifted)) % across;
    const bool mortar = ToLine(v, 1.0f / rows) * rows < 0.06f || ToLine(shifted, 1.0f) < 0.035f;
    const float n = grain.Fractal(u * 16, v * 16, 3);
    if (mortar) return Shade(Color{0.62f, 0.6f, 0.55f}, 0.8f + 0.3f * n);
    const float tone = Hash01(22, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column));
    const Color brick = Mix(Color{0.55f, 0.22f, 0.15f}, Color{0.68f, 0.36f, 0.24f}, tone);
    return Shade(brick, 0.8f + 0.3f * n);
}

Color Plaster(float u, float v, int, int) {
    static const TileNoise grain(31, 8), stain(32, 8, 1);
    const Color base{0.80f, 0.75f, 0.64f};
    const float streak = stain.Fractal(u * 8, v, 2);  // rain marks run down
    // Streaks only darken, by at most 0.12: a streak of 0.8 takes off 0.072, one below 0.5
    // nothing.
    return Shade(base, 0.82f + 0.2f * grain.Fractal(u * 8, v * 8, 4) - 0.12f * std::max(0.0f, streak - 0.5f) * 2);
}

Color Concrete(float u, float v, int x, int y) {
    static const TileNoise grain(41, 8);
    Color c = Shade(Color{0.55f, 0.55f, 0.53f}, 0.85f + 0.25f * grain.Fractal(u * 8, v * 8, 4));
    if (Hash01(42, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) < 0.01f) c = Shade(c, 0.6f);  // pits
    // Joints lie at v 0 and 0.5 and at u 0, so a tile holds two slabs. ToLine sees both edges of
    // the tile, and each edge carries half of a joint.
    if (ToLine(v, 0.5f) < 0.008f || ToLine(u, 1.0f) < 0.006f) c = Shade(c, 0.7f);  // the slabs' joints
    return c;
}

Color ShopSign(float u, float v, int, int) {
    static const TileNoise grain(51, 8);
    const Color board{0.12f, 0.32f, 0.45f}, frame{0.85f, 0.8f, 0.6f}, letters{0.98f, 0.92f, 0.7f};
    // One board a tile, framed all round.
    if (v < 0.08f || v > 0.92f || u < 0.03f || u > 0.97f) return Shade(frame, 0.85f + 0.2f * grain.Value(u * 8, v * 8));
    // Blocky letters in a row: a stroke where a cell's hash says so.
    const int cx = static_cast<int>(u * 24), cy = static_cast<int>((v - 0.25f) * 10);
    // The word takes columns 2 to 21 of 24 and five rows. Columns 5, 11 and 17 stay empty as the
    // gaps between letters.
    const bool inWord = v > 0.25f && v < 0.75f && cx > 1 && cx < 22 && (cx % 6) != 5;
    if (inWord && Hash01(52, static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy)) < 0.55f) return letters;
    return Shade(board, 0.85f + 0.25f * grain.Fractal(u * 8, v * 8, 3));
}

Color Hedge(float u, float v, int, int) {
    static const TileNoise leaves(61, 32), shade(62, 4);
    // The distance to the nearest leaf point is 0 at a leaf's middle, its lightest place, and
    // grows towards the gaps.
    const float d = leaves.Cells(u * 32, v * 32);
    const float light = 0.55f + 0.45f * shade.Fractal(u * 4, v * 4, 3);
    const Color leaf = Mix(Color{0.12f, 0.30f, 0.10f}, Color{0.32f, 0.55f, 0.20f}, light * (1.0f - d));
    return d > 0.62f ? Shade(leaf, 0.35f) : leaf;  // the dark gaps between leaves
}

Color Bark(float u, float v, int, int) {
    static const TileNoise ridges(71, 16, 2);
    const float r = ridges.Fractal(u * 16, v * 2, 4);  // stretched along the trunk
    const Color c = Mix(Color{0.20f, 0.14f, 0.09f}, Color{0.45f, 0.34f, 0.24f}, r);
    // The band around 0.5 follows the stretched noise and so gives long dark furrows.
    return std::fabs(r - 0.5f) < 0.03f ? Shade(c, 0.5f) : c;
}

Color Rust(float u, float v, int, int) {
    static const TileNoise patches(81, 4), grain(82, 16);
    const float p = patches.Fractal(u * 4, v * 4, 4);
    const Color metal{0.35f, 0.33f, 0.3f}, rust{0.55f, 0.26f, 0.1f};
    // Patches below 0.35 stay bare metal and those from about 0.68 are fully rusted; 0.5 gives a
    // mix of 0.45.
    return Shade(Mix(metal, rust, (p - 0.35f) * 3.0f), 0.8f + 0.3f * grain.Value(u * 16, v * 16));
}

Color Metal(float u, float v, int, int) {
    // One cell across against 64 down pulls the noise out into streaks along u.
    static const TileNoise brush(91, 1, 64), scratches(92, 32);
    const float b = brush.Fractal(u, v * 64, 3);  // brushed across
    Color c = Shade(Color{0.6f, 0.62f, 0.64f}, 0.85f + 0.2f * b);
    if (std::fabs(scratches.Value(u * 32, v * 32) - 0.5f) < 0.01f) c = Shade(c, 1.2f);
    return c;
}

// One bay of a house front: plaster, a window with its frame, sill and
// lintel, and the room behind the glass (lit or dark).
Color FacadeBay(float u, float v, bool lit) {
    static const TileNoise grain(101, 8);
    // `frame` covers the window's area too, so the window has to be handled first or the glass
    // would be painted over as frame.
    const bool inWindow = u > 0.25f && u < 0.75f && v > 0.2f && v < 0.72f;
    const bool frame = u > 0.22f && u < 0.78f && v > 0.17f && v < 0.75f;
    if (v > 0.75f && v < 0.79f && u > 0.19f && u < 0.81f) return Color{0.72f, 0.7f, 0.66f};  // sill
    if (v > 0.13f && v < 0.17f && u > 0.2f && u < 0.8f) return Color{0.6f, 0.56f, 0.5f};     // lintel
    if (inWindow) {
        const bool mullion = std::fabs(u - 0.5f) < 0.012f || std::fabs(v - 0.42f) < 0.012f;
        if (mullion) return Color{0.9f, 0.9f, 0.86f};
        const float sky = (0.72f - v) / 0.52f;  // the sky's reflection, light at the top
        if (lit) return Mix(Color{0.95f, 0.75f, 0.4f}, Color{1.0f, 0.9f, 0.6f}, sky * grain.Value(u * 8, v * 8));
        // A diagonal stripe of brighter glass. At u 0.55, v 0.48 the sum is 0.54, inside the band;
        // sky is 0.46 there, so the mix is 0.23 + 0.25 = 0.48.
        const float glint = (u - 0.25f) + (0.72f - v) > 0.5f && (u - 0.25f) + (0.72f - v) < 0.56f ? 0.25f : 0.0f;
        return Mix(Color{0.1f, 0.13f, 0.18f}, Color{0.45f, 0.55f, 0.65f}, sky * 0.5f + glint);
    }
    if (frame) return Color{0.92f, 0.92f, 0.88f};
    // The wall is the Plaster surface itself at the same position, so both pictures match. Plaster
    // ignores the pixel numbers.
    return Plaster(u, v, 0, 0);
}

// Walnut of a shotgun's stock and fore-end: dark and light grain running
// along the picture (u), wavering, with a few darker pores.
Color Wood(float u, float v, int x, int y) {
    static const TileNoise warp(111, 2, 4), tone(112, 4, 8);
    // Twelve rings down the picture, pushed aside by up to 1.5 rings. The count must stay whole,
    // or the cosine would not meet itself at the top and bottom edges.
    const float grain = v * 12.0f + 1.5f * warp.Fractal(u * 2, v * 4, 3);
    const float ring = 0.5f + 0.5f * std::cos(grain * 6.2831853f);
    Color c = Mix(Color{0.30f, 0.15f, 0.07f}, Color{0.55f, 0.33f, 0.16f}, 0.25f + 0.6f * ring * ring);
    c = Shade(c, 0.85f + 0.3f * tone.Fractal(u * 4, v * 8, 2));
    // Dividing x by 3 gives three neighbouring pixels the same hash, so a pore is a short dash
    // along the grain.
    if (Hash01(113, static_cast<std::uint32_t>(x) / 3, static_cast<std::uint32_t>(y)) < 0.03f) c = Shade(c, 0.7f);
    return c;
}

// The grips' and handguards' black polymer: a fine stipple under a diamond
// checkering that gives the hand its hold.
Color Polymer(float u, float v, int x, int y) {
    static const TileNoise mottle(121, 4);
    Color c = Shade(Color{0.2f, 0.2f, 0.19f}, 0.85f + 0.25f * mottle.Fractal(u * 4, v * 4, 3));
    c = Shade(c, 0.8f + 0.4f * Hash01(122, static_cast<std::uint32_t>(x) / 2, static_cast<std::uint32_t>(y) / 2));
    // Lines of equal u + v and of equal u - v cross as diamonds. With 16 whole steps a tile, they
    // carry on across its edges.
    if (ToLine(u + v, 1.0f / 16) < 0.08f || ToLine(u - v, 1.0f / 16) < 0.08f) c = Shade(c, 0.55f);
    return c;
}

// Blued steel of receivers, slides and scopes: faintly brushed along the
// picture, worn bright in patches where hands rub it, with fine scratches.
Color GunMetal(float u, float v, int, int) {
    static const TileNoise brush(131, 1, 128), wear(132, 4), scratches(133, 16);
    Color c = Shade(Color{0.30f, 0.32f, 0.36f}, 0.8f + 0.35f * brush.Fractal(u, v * 128, 2));
    // Wear starts at 0.55 and reaches at most 0.99: noise of 0.8 gives 0.55, so a little of the
    // blued colour always remains.
    const float worn = std::max(0.0f, wear.Fractal(u * 4, v * 4, 4) - 0.55f) * 2.2f;
    c = Mix(c, Color{0.62f, 0.63f, 0.66f}, worn);
    if (std::fabs(scratches.Value(u * 16, v * 16) - 0.5f) < 0.006f) c = Shade(c, 1.3f);
    return c;
}

}  // namespace

const char* SurfaceName(Surface surface) {
    // The names are looked up by enum number. A surface added to the enum needs its name at the
    // same place here, and its own case in MakeSurface.
    static const char* names[] = {"Asphalt", "Brick", "Plaster", "Concrete", "ShopSign", "Hedge",
                                  "Bark",    "Rust",  "Metal",   "Facade",   "FacadeLit", "Wood",
                                  "Polymer", "GunMetal"};
    return names[static_cast<int>(surface)];
}

Texture MakeSurface(Surface surface, int size) {
    const char* name = SurfaceName(surface);
    switch (surface) {
        case Surface::Asphalt: return Paint(name, size, Asphalt);
        case Surface::Brick: return Paint(name, size, Brick);
        case Surface::Plaster: return Paint(name, size, Plaster);
        case Surface::Concrete: return Paint(name, size, Concrete);
        case Surface::ShopSign: return Paint(name, size, ShopSign);
        case Surface::Hedge: return Paint(name, size, Hedge);
        case Surface::Bark: return Paint(name, size, Bark);
        case Surface::Rust: return Paint(name, size, Rust);
        case Surface::Metal: return Paint(name, size, Metal);
        // Dark and lit fronts share one painter and differ only in the glass, so one can replace
        // the other without the wall changing.
        case Surface::Facade: return Paint(name, size, [](float u, float v, int, int) { return FacadeBay(u, v, false); });
        case Surface::FacadeLit: return Paint(name, size, [](float u, float v, int, int) { return FacadeBay(u, v, true); });
        case Surface::Wood: return Paint(name, size, Wood);
        case Surface::Polymer: return Paint(name, size, Polymer);
        case Surface::GunMetal: return Paint(name, size, GunMetal);
        case Surface::Count: break;
    }
    return BlankTexture(name, size, size);
}

std::vector<Texture> MakeSurfaces(int size) {
    std::vector<Texture> all;
    all.reserve(kSurfaceCount);
    // A picture's index in the result is its enum number, the value StreetProps puts into
    // "_Surface".
    for (int i = 0; i < kSurfaceCount; ++i) all.push_back(MakeSurface(static_cast<Surface>(i), size));
    return all;
}

}  // namespace zp
