/*
 * Makes textures in memory and fills their smaller levels. BlankTexture creates the full-size
 * level, Set and At write and read its pixels as colours, and BuildMips derives the rest, so it
 * has to run again after the first level changes.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zp {
namespace {

// Clamps before scaling, so out-of-range colours saturate instead of wrapping round, and rounds to
// the nearest step: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A power of two has a single bit set, so 8 & 7 is 0 while 6 & 5 is 4. Used only in asserts, hence
// maybe_unused for builds without them.
[[maybe_unused]] bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

Color TextureLevel::At(int x, int y) const {
    // The remainder of a negative number is negative in C++, so width is added and the remainder
    // taken again: -1 on a width of 4 gives 3.
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Unlike At this does not wrap: x and y must lie inside the level.
void TextureLevel::Set(int x, int y, Color color) {
    std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

Texture BlankTexture(std::string name, int width, int height) {
    assert(PowerOfTwo(width) && PowerOfTwo(height));
    Texture texture{std::move(name), {}};
    texture.levels.push_back(
        TextureLevel{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0)});
    return texture;
}

void BuildMips(Texture& texture) {
    assert(!texture.levels.empty());
    texture.levels.resize(1);
    while (texture.levels.back().width > 1 || texture.levels.back().height > 1) {
        const TextureLevel& above = texture.levels.back();
        TextureLevel level;
        level.width = std::max(above.width / 2, 1);
        level.height = std::max(above.height / 2, 1);
        level.rgba.resize(static_cast<std::size_t>(level.width * level.height) * 4);
        // Each factor is 2, or 1 for a side already down to 1: a 4 × 1 level becomes 2 × 1 by
        // averaging pairs.
        const int sx = above.width / level.width, sy = above.height / level.height;
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < sy; ++dy) {
                        for (int dx = 0; dx < sx; ++dx) {
                            sum += above.rgba[(static_cast<std::size_t>(y * sy + dy) * static_cast<std::size_t>(above.width) +
                                               static_cast<std::size_t>(x * sx + dx)) * 4 + static_cast<std::size_t>(c)];
                        }
                    }
                    // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12
                    // / 4 = 3, where plain division gives 2.
                    const int count = sx * sy;
                    level.rgba[(static_cast<std::size_t>(y * level.width + x)) * 4 + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((sum + count / 2) / count);
                }
            }
        }
        // The reference above may dangle after this push, so it is taken afresh on each pass.
        texture.levels.push_back(std::move(level));
    }
}

}  // namespace zp
