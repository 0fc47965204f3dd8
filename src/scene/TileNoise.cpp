/*
 * Produces repeating noise from hashed lattice points, with no stored table. Value and Fractal
 * blend the four corners around a position through ValueAt and Lattice, while Cells measures
 * distances to scattered points. Both ways wrap cell numbers before hashing, which makes the edges
 * match.
 */
#include "scene/TileNoise.h"

#include <algorithm>
#include <cmath>

#include "scene/ArtHash.h"

namespace zp {
namespace {

// The remainder of a negative number is negative in C++, so the period is added: -1 with period 8
// gives 7.
int Wrap(int v, int period) { return ((v % period) + period) % period; }
// Flat at 0 and 1, so no creases show along cell borders.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float TileNoise::Lattice(int x, int y, int scale, std::uint32_t octave) const {
    // Finer octaves have more cells per tile, so the period grows with `scale`.
    return Hash01(seed_ + octave * 0x68E31DA4u, static_cast<std::uint32_t>(Wrap(x, periodX_ * scale)),
                  static_cast<std::uint32_t>(Wrap(y, periodY_ * scale)));
}

float TileNoise::ValueAt(float x, float y, int scale, std::uint32_t octave) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float u = Ease(x - fx), v = Ease(y - fy);
    const float a = Lattice(ix, iy, scale, octave), b = Lattice(ix + 1, iy, scale, octave);
    const float c = Lattice(ix, iy + 1, scale, octave), d = Lattice(ix + 1, iy + 1, scale, octave);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

float TileNoise::Fractal(float x, float y, int octaves) const {
    float sum = 0, weight = 0, amplitude = 1;
    int scale = 1;
    for (int o = 0; o < octaves; ++o) {
        const auto f = static_cast<float>(scale);
        sum += ValueAt(x * f, y * f, scale, static_cast<std::uint32_t>(o)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the range. `octaves` must be
    // at least 1.
    return sum / weight;
}

float TileNoise::Cells(float x, float y) const {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float best = 9.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const auto wx = static_cast<std::uint32_t>(Wrap(cx, periodX_));
            const auto wy = static_cast<std::uint32_t>(Wrap(cy, periodY_));
            // The hash uses the wrapped cell but the position the unwrapped one, so distances stay
            // right across the seam.
            const float px = static_cast<float>(cx) + Hash01(seed_ ^ 0xC0FFEEu, wx, wy);
            const float py = static_cast<float>(cy) + Hash01(seed_ ^ 0xBEEFu, wx, wy);
            best = std::min(best, std::hypot(x - px, y - py));
        }
    }
    return best;
}

}  // namespace zp
