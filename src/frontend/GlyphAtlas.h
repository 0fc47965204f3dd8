#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/GLApi.h"

typedef struct _TTF_Font TTF_Font;

namespace zp {

// Glyphs rendered by SDL_ttf into one alpha texture, each at the pixel size
// it is shown at. Latin text comes from DejaVu Sans; a glyph DejaVu lacks
// comes from the Chinese font (WenQuanYi Micro Hei or Noto Sans CJK, found
// on disk), so mixed text needs no font switching. Without a Chinese font
// the game says so once and shows such glyphs as boxes.
class GlyphAtlas {
public:
    static constexpr int kAtlasSize = 2048;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas region, v0 at the bottom
        int left = 0;     // from the pen to the bitmap's left edge, pixels
        int top = 0;      // from the line's top down to the bitmap's top edge
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    struct Metrics {
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False only when no font at all can be opened; the texture exists anyway.
    bool Init(std::string& error);

    // nullptr when the glyph cannot be had (no fonts, atlas full this frame).
    const Glyph* Find(char32_t codepoint, int pixelSize);
    Metrics MetricsAt(int pixelSize);
    GLuint texture() const { return texture_; }
    // Starts a frame; an atlas that filled up last frame is emptied here.
    void BeginFrame();

    const std::string& latinFont() const { return latinPath_; }
    const std::string& chineseFont() const { return chinesePath_; }

private:
    TTF_Font* Font(bool chinese, int pixelSize);
    bool Render(char32_t codepoint, int pixelSize, Glyph& out);
    void Clear();

    std::string latinPath_;
    std::string chinesePath_;
    long chineseIndex_ = 0;
    std::unordered_map<std::uint32_t, TTF_Font*> fonts_;  // (chinese, size)
    std::unordered_map<std::uint64_t, Glyph> glyphs_;     // (codepoint, size)
    std::unordered_set<char32_t> missing_;  // reported as having no glyph
    std::vector<std::uint8_t> scratch_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    bool ttfStarted_ = false;
};

}  // namespace zp
