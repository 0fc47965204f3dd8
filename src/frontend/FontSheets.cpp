/*
 * Packs font pictures into one square texture, laying them side by side on shelves that stack
 * upwards from the bottom. Place answers from a cache and calls Load on the first request for a
 * picture; Load reads it, finds it a spot, uploads it and returns its normalised rectangle. The
 * shelf position is shared by all loads and only moves forward, so nothing placed is ever moved or
 * freed singly. Loading and destruction both make GL calls and need the context current.
 */
#include "frontend/FontSheets.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

#include <stb_image.h>

#include "platform/core/Run.h"
#include "platform/ui/Font.h"

namespace zp {
namespace {
// Free texels between sheets, so that filtering never reaches a neighbour.
constexpr int kGap = 2;
}  // namespace

FontSheets::~FontSheets() {
    if (texture_) glDeleteTextures(1, &texture_);
}

const Rect* FontSheets::Place(const Font& font) {
    auto it = placed_.find(font.sheet);
    // Failures are stored too, as an empty optional, so a bad picture is neither read nor reported
    // twice. The returned pointer stays valid as more sheets come in, since unordered_map does not
    // move its elements.
    if (it == placed_.end()) it = placed_.emplace(font.sheet, Load(font.sheet)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<Rect> FontSheets::Load(const std::string& sheet) {
    const std::string path = (Run::Get().resourceRoot() / sheet).string();
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which the row sizes below
    // count on.
    stbi_uc* pixels = sheet.empty() ? nullptr : stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        std::cerr << "zpost: cannot read the font sheet " << path << "; its texts use the ordinary font\n";
        return std::nullopt;
    }
    // A sheet that would cross the right edge opens a new shelf above the tallest one so far. At x
    // 1500 a width of 600 needs 2102 texels, so x returns to 0 and a shelf 256 high moves y up by
    // 258.
    if (shelfX_ + width + kGap > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (width + kGap > kAtlasSize || shelfY_ + height + kGap > kAtlasSize) {
        std::cerr << "zpost: the font sheet " << path << " (" << width << "x" << height
                  << ") does not fit the sheet texture; its texts use the ordinary font\n";
        stbi_image_free(pixels);
        return std::nullopt;
    }
    // The texture is made with the first sheet that fits, and zero-filled so that the gaps are
    // transparent.
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The picture's top row first; the texture's first row is its bottom.
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width) * height * 4);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + static_cast<std::size_t>(height - 1 - y) * row, row, flipped.data() + y * row);
    }
    stbi_image_free(pixels);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const float size = static_cast<float>(kAtlasSize);
    // Texels become fractions of the side: a 512x256 sheet at (0, 258) gives about (0, 0.126,
    // 0.25, 0.125).
    const Rect place{static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_) / size,
                     static_cast<float>(width) / size, static_cast<float>(height) / size};
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return place;
}

}  // namespace zp
