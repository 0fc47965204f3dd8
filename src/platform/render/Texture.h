#pragma once

// A picture for the renderer, made by code: 8-bit RGBA levels from the full
// size down to 1 × 1, each half the last (a mip chain), so a far surface is
// drawn from a level that does not shimmer. Sizes are powers of two.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

    Color At(int x, int y) const;  // wraps: a surface texture repeats
    void Set(int x, int y, Color color);
};

struct Texture {
    std::string name;
    std::vector<TextureLevel> levels;  // [0] the full size

    const TextureLevel& base() const { return levels.front(); }
    int width() const { return levels.empty() ? 0 : levels.front().width; }
    int height() const { return levels.empty() ? 0 : levels.front().height; }
};

// A texture of one level of the given size (powers of two), transparent black.
Texture BlankTexture(std::string name, int width, int height);
// Replaces every level below the first with the chain made from it: each
// pixel the mean of the four below it (a side of 1 stays 1).
void BuildMips(Texture& texture);

}  // namespace zp
