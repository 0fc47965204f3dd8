// The browser's GlyphAtlas: it has no fonts to render from, so its glyphs
// come from sheets made when the page is built (scripts/web.sh, with
// tools/make_font_sheet) from the window's own fonts: DejaVu Sans Bold for
// Latin text, WenQuanYi Micro Hei for the rest of web/glyph-chars.txt. Each
// sheet is drawn at one size and scaled to the size a text is shown at;
// the texture keeps smaller copies (mipmaps) so that small text stays smooth.
#include "frontend/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include <stb_image.h>

#include "platform/ui/BitmapFontReader.h"

namespace zp {
namespace {

// Where the page's files put the sheets (a folder of the page's file system).
constexpr const char* kSheetFolder = "/glyphs/";
// Free rows between the sheets in the texture.
constexpr int kGap = 4;

struct Baked {
    int x = 0, y = 0, width = 0, height = 0;  // in the texture, rows from the top
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

int Attribute(const std::string& xml, const char* name) {
    const std::regex pattern(std::string("\\b") + name + "=\"(-?[0-9]+)\"");
    std::smatch m;
    return std::regex_search(xml, m, pattern) ? std::stoi(m[1].str()) : 0;
}

}  // namespace

struct GlyphAtlas::Sheets {
    std::unordered_map<char32_t, Baked> glyphs;
    int size = 0;        // the pixel size the sheets were drawn at
    int lineHeight = 0;  // of the Latin font at that size
    int base = 0;
    std::vector<std::uint8_t> alpha;  // the texture, rows from the top
    int rows = 0;                     // filled so far

    // Adds one sheet below the ones before; false with `error` when it cannot be read.
    bool Add(const std::string& name, bool latin, std::string& error) {
        const std::string path = std::string(kSheetFolder) + name;
        std::ifstream in(path + ".fnt");
        std::stringstream text;
        text << in.rdbuf();
        BitmapFontDescription description;
        if (!in || !BitmapFontReader::Read(text.str(), description, error)) {
            error = path + ".fnt: " + (error.empty() ? "cannot be read" : error);
            return false;
        }
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load((path + ".png").c_str(), &width, &height, &channels, 4);
        if (!pixels) {
            error = path + ".png cannot be read";
            return false;
        }
        if (width > kAtlasSize || rows + height > kAtlasSize) {
            stbi_image_free(pixels);
            error = path + ".png does not fit the glyph texture";
            return false;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                alpha[static_cast<std::size_t>((rows + y) * kAtlasSize + x)] =
                    pixels[static_cast<std::size_t>((y * width + x) * 4 + 3)];
            }
        }
        stbi_image_free(pixels);
        for (const BitmapFontChar& c : description.chars) {
            // The Latin sheet wins where both have a character, as in the window.
            if (!latin && glyphs.count(static_cast<char32_t>(c.id))) continue;
            glyphs[static_cast<char32_t>(c.id)] = {c.x, rows + c.y, c.width, c.height, c.xoffset, c.yoffset, c.xadvance};
        }
        if (latin) {
            size = Attribute(text.str(), "size");
            lineHeight = Attribute(text.str(), "lineHeight");
            base = Attribute(text.str(), "base");
        }
        rows += height + kGap;
        return true;
    }
};

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Init(std::string& error) {
    sheets_ = std::make_unique<Sheets>();
    sheets_->alpha.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    if (!sheets_->Add("latin", true, error) || !sheets_->Add("chinese", false, error) || sheets_->size <= 0) {
        if (error.empty()) error = "the glyph sheets name no size";
        error = "no glyph sheets (" + error + "); texts are not shown";
        sheets_.reset();
        return false;
    }
    // The texture's first row is its bottom.
    std::vector<std::uint8_t> flipped(sheets_->alpha.size());
    for (int y = 0; y < kAtlasSize; ++y) {
        std::copy_n(&sheets_->alpha[static_cast<std::size_t>(y * kAtlasSize)], kAtlasSize,
                    &flipped[static_cast<std::size_t>((kAtlasSize - 1 - y) * kAtlasSize)]);
    }
    sheets_->alpha.clear();
    sheets_->alpha.shrink_to_fit();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    latinPath_ = std::string(kSheetFolder) + "latin";
    chinesePath_ = std::string(kSheetFolder) + "chinese";
    return true;
}

// The sheets are drawn once at build time and never fill up: no frame has
// anything to empty or start again.
void GlyphAtlas::BeginFrame() {}

void GlyphAtlas::Clear() {}

GlyphAtlas::Metrics GlyphAtlas::MetricsAt(int pixelSize) {
    Metrics m;
    if (!sheets_) {
        m.ascent = pixelSize * 4 / 5;
        m.height = m.lineSkip = pixelSize;
        return m;
    }
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(sheets_->size);
    m.ascent = static_cast<int>(std::lround(static_cast<float>(sheets_->base) * scale));
    m.lineSkip = static_cast<int>(std::lround(static_cast<float>(sheets_->lineHeight) * scale));
    m.height = m.lineSkip;
    return m;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint, int pixelSize) {
    if (!sheets_) return nullptr;
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    auto baked = sheets_->glyphs.find(codepoint);
    if (baked == sheets_->glyphs.end()) {
        if (missing_.insert(codepoint).second) {
            std::cerr << "zpost: the glyph sheets have no U+" << std::hex << std::uppercase
                      << static_cast<unsigned>(codepoint) << std::dec << std::nouppercase << "; it shows as a box\n";
        }
        baked = sheets_->glyphs.find(0x25A1);
        if (baked == sheets_->glyphs.end()) return nullptr;
    }
    const Baked& b = baked->second;
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(sheets_->size);
    auto scaled = [scale](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * scale)); };
    Glyph glyph;
    glyph.advance = scaled(b.xadvance);
    if (b.width > 0 && b.height > 0) {
        const float size = static_cast<float>(kAtlasSize);
        glyph.u0 = static_cast<float>(b.x) / size;
        glyph.u1 = static_cast<float>(b.x + b.width) / size;
        glyph.v0 = static_cast<float>(kAtlasSize - b.y - b.height) / size;
        glyph.v1 = static_cast<float>(kAtlasSize - b.y) / size;
        glyph.left = scaled(b.xoffset);
        glyph.top = scaled(b.yoffset);
        glyph.width = std::max(1, scaled(b.width));
        glyph.height = std::max(1, scaled(b.height));
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace zp
