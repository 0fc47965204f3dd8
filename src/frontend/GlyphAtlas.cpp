/*
 * Turns a codepoint and pixel size into a region of one single-channel texture, drawing the glyph
 * the first time it is asked for. Find looks in the cache and calls Render on a miss; Render picks
 * a font, crops the bitmap to its ink and packs it onto shelves that fill the texture from row 0
 * up. When no room is left a flag blocks new glyphs until BeginFrame empties the atlas. Init must
 * come first, with a GL context current.
 */
#include "frontend/GlyphAtlas.h"

#include <algorithm>
#include <iostream>

#include <SDL.h>
#include <SDL_ttf.h>

#include "frontend/AtlasTexture.h"
#include "frontend/SystemFonts.h"

namespace zp {
namespace {

constexpr int kPadding = 1;

}  // namespace

// The browser's glyph sheets; the window renders its glyphs itself.
struct GlyphAtlas::Sheets {};

GlyphAtlas::GlyphAtlas() = default;

// Fonts are closed before TTF_Quit shuts the library they belong to, and the GL context must still
// be current for the texture.
GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Init(std::string& error) {
    texture_ = MakeAtlasTexture(kAtlasSize, GL_R8, GL_RED);
    Clear();

    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set only after TTF_Init succeeded, so the destructor's TTF_Quit is paired with it.
    ttfStarted_ = true;
    latinPath_ = LatinFontFile().path;
    const FontFile chinese = ChineseFontFile();
    chinesePath_ = chinese.path;
    chineseIndex_ = chinese.index;
    if (latinPath_.empty() && !chinesePath_.empty()) latinPath_ = chinesePath_;
    if (latinPath_.empty()) {
        error = "no font found (install fonts-dejavu-core); texts are not shown";
        return false;
    }
    if (chinesePath_.empty()) {
        std::cerr << "zpost: no Chinese font found (install fonts-wqy-microhei); Chinese text shows as boxes\n";
    }
    return true;
}

// Drops every cached glyph, so pointers from Find die here. Open fonts and the set of reported
// codepoints stay, so no font is reopened and no warning repeats.
void GlyphAtlas::Clear() {
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

// Emptying waits for a new frame because texture coordinates handed out earlier in a frame must
// keep showing their glyphs until it is drawn.
void GlyphAtlas::BeginFrame() {
    if (full_) Clear();
}

TTF_Font* GlyphAtlas::Font(bool chinese, int pixelSize) {
    const std::string& path = chinese ? chinesePath_ : latinPath_;
    if (path.empty()) return nullptr;
    // Bit 16 marks the Chinese font and the low bits hold the size: Chinese at 32 pixels is
    // 0x10020.
    const std::uint32_t key = (chinese ? 0x10000u : 0u) | static_cast<std::uint32_t>(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, chinese ? chineseIndex_ : 0);
    if (!font) std::cerr << "zpost: cannot open the font " << path << ": " << TTF_GetError() << "\n";
    // A failed open is stored as null too, so each font and size is tried and reported once.
    fonts_[key] = font;
    return font;
}

GlyphAtlas::Metrics GlyphAtlas::MetricsAt(int pixelSize) {
    Metrics m;
    if (TTF_Font* font = Font(false, pixelSize)) {
        m.ascent = TTF_FontAscent(font);
        m.height = TTF_FontHeight(font);
        m.lineSkip = TTF_FontLineSkip(font);
    } else {
        // Without a font the line is estimated from the size: 20 pixels give an ascent of 16 and a
        // height of 20.
        m.ascent = pixelSize * 4 / 5;
        m.height = m.lineSkip = pixelSize;
    }
    return m;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint, int pixelSize) {
    // The size takes the low 16 bits: 'A' (0x41) at 24 pixels becomes 0x410018.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    Glyph glyph;
    if (!Render(codepoint, pixelSize, glyph)) return nullptr;
    return &glyphs_.emplace(key, glyph).first->second;
}

// False means nothing gets cached; true with zero width and height is a glyph that only moves the
// pen.
bool GlyphAtlas::Render(char32_t codepoint, int pixelSize, Glyph& out) {
    TTF_Font* latin = Font(false, pixelSize);
    TTF_Font* font = latin;
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) {
        TTF_Font* chinese = Font(true, pixelSize);
        if (chinese && TTF_GlyphIsProvided32(chinese, codepoint)) {
            font = chinese;
        } else if (latin) {
            // No font has it: an empty box in its place, said once.
            if (missing_.insert(codepoint).second) {
                std::cerr << "zpost: no font has a glyph for U+" << std::hex << std::uppercase
                          << static_cast<unsigned>(codepoint) << std::dec << std::nouppercase
                          << "; it shows as a box\n";
            }
            codepoint = TTF_GlyphIsProvided32(latin, 0x25A1) ? char32_t{0x25A1} : char32_t{'?'};
        }
    }
    if (!font) return false;

    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    out.advance = advance;
    if (codepoint == ' ' || codepoint == '\t' || maxx <= minx) return true;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which alphaAt shifts down.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;

    // Crop to the ink; the pen sits at max(0, -minx) in SDL_ttf's surface,
    // the line's top at its first row.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < x0) {
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return true;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    // Starts a new shelf when the glyph would cross the right edge: at x 2040 a width of 10 needs
    // 2051 of 2048.
    if (shelfX_ + w + kPadding > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kAtlasSize) {
        full_ = true;
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return false;
    }
    // Bottom row first, as the atlas is read.
    scratch_.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For w = 4 and h = 3 the top ink row lands at index 8 and the bottom one at 0.
            scratch_[static_cast<std::size_t>((h - 1 - y) * w + x)] = alphaAt(x0 + x, y0 + y);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are packed without gaps; the default alignment of 4 would read a 5-pixel row as 8
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());

    const float size = static_cast<float>(kAtlasSize);
    out.u0 = static_cast<float>(shelfX_) / size;
    out.v0 = static_cast<float>(shelfY_) / size;
    out.u1 = static_cast<float>(shelfX_ + w) / size;
    out.v1 = static_cast<float>(shelfY_ + h) / size;
    // With minx = -2 the pen sits at column 2, so ink starting at column 0 gives left = -2.
    out.left = x0 - std::max(0, -minx);
    out.top = y0;
    out.width = w;
    out.height = h;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

}  // namespace zp
