// Renders characters of a TrueType font into a bitmap-font sheet (PNG) and
// its description in the XML form of the common bitmap-font format, as the
// game's CustomFontImportor reads it. The glyphs are white with a dark
// outline, so that a text's colour tints them.
//
//   make_font_sheet --font FILE.ttf --size PX --outline PX --sheet WxH
//                   --chars TEXT --out DIR/NAME [--rest FILE]
//
// writes DIR/NAME.png and DIR/NAME.fnt. A character the font lacks is an
// error, unless --rest names a file: such characters are written there
// (UTF-8), for a sheet of another font. scripts/make-fonts.sh makes the
// game's fonts with it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb_image_write.h>

namespace {

// Turns a list of characters into one packed picture and a matching table of places and metrics.
// The text is decoded to code points, each is rendered and outlined into its own small pixel
// buffer, the packer gives those buffers places, and main then copies them into the sheet and
// writes the table. Glyph carries the data between these steps: rendering fills its pixels and
// metrics, packing its position, so the packer must run before anything is copied or written. A
// failing step ends the run with a message and a non-zero exit code.
struct Settings {
    std::string font;
    int size = 0;
    int outline = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;
    std::string chars;
    std::string out;
    std::string rest;  // where the characters the font lacks go; empty: they are an error
};

// A glyph as it goes into the sheet.
struct Glyph {
    char32_t id = 0;
    // Pack sets x and y, the top-left corner in the sheet. A width and height of 0 mark a blank
    // such as a space, which keeps x and y at 0.
    int x = 0, y = 0, width = 0, height = 0;
    // Offsets run from the pen and the top of the line to the cropped picture, outline included,
    // so they can be negative.
    int xoffset = 0, yoffset = 0, xadvance = 0;
    // Four bytes a pixel with straight alpha; empty for a blank.
    std::vector<std::uint8_t> rgba;  // width × height, top row first
};

constexpr int kSpacing = 2;  // free pixels between glyphs, against bleeding under filtering

// The lead byte gives the length and the first bits, and each following byte adds six more. E2 82
// AC has length 3: 2, then 0x82, then 0x20AC.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
        // The size test keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    // Options come in pairs of key and value, in any order; a repeated key overrides the earlier
    // one.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--font") {
            s.font = value;
        } else if (key == "--size") {
            // atoi gives 0 for text that is no number, and the final check refuses a size of 0.
            s.size = std::atoi(value.c_str());
        } else if (key == "--outline") {
            s.outline = std::atoi(value.c_str());
        } else if (key == "--sheet") {
            if (std::sscanf(value.c_str(), "%dx%d", &s.sheetWidth, &s.sheetHeight) != 2) return false;
        } else if (key == "--chars") {
            s.chars = value;
        } else if (key == "--out") {
            s.out = value;
        } else if (key == "--rest") {
            s.rest = value;
        } else {
            return false;
        }
    }
    // The defaults of Settings fail this test, so a missing option is noticed here. Only
    // --outline, with its valid default of 0, and --rest may be left out.
    return !s.font.empty() && s.size > 0 && s.outline >= 0 && s.sheetWidth > 0 && s.sheetHeight > 0 &&
           !s.chars.empty() && !s.out.empty();
}

// Renders one glyph: white fill over an outline `outline` pixels wide,
// cropped to its ink. The pen sits at max(0, -minx) in SDL_ttf's glyph
// surface and the line's top at its first row.
bool RenderGlyph(TTF_Font* font, char32_t id, int outline, Glyph& glyph, std::string& error) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, id, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        error = "no metrics for U+" + std::to_string(static_cast<unsigned>(id));
        return false;
    }
    glyph.id = id;
    // Only one outline width is added though a glyph grows by one on both sides: the white fills
    // of neighbours move apart by that width, while their rims come closer by the same amount.
    glyph.xadvance = advance + outline;
    if (maxx <= minx) return true;  // a blank: no ink, only an advance

    // Blended rendering in white leaves the glyph's coverage in the alpha channel, the only
    // channel read below.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, id, SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        error = std::string("cannot render: ") + TTF_GetError();
        return false;
    }
    // In this format alpha is the top byte of each 32-bit pixel, which is why the loop below
    // shifts by 24.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    const int o = outline;
    // A border of o pixels on each side gives the outline room beyond the glyph's surface.
    const int w = surface->w + 2 * o;
    const int h = surface->h + 2 * o;
    std::vector<float> fill(static_cast<std::size_t>(w * h), 0.0f);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface's rows may be padded beyond their
        // pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            fill[static_cast<std::size_t>((y + o) * w + x + o)] = static_cast<float>(row[x] >> 24) / 255.0f;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);

    // The outline: the fill widened by a disc of radius o, its rim smoothed.
    std::vector<float> ring(fill.size(), 0.0f);
    // Each pixel takes the strongest fill found within the disc around it, weighted by the disc's
    // cover there. The work grows with the square of the outline width.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -o; dy <= o; ++dy) {
                for (int dx = -o; dx <= o; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // Cover is 1 inside the disc and fades over one pixel at its rim. With o = 2,
                    // a distance of 1 gives 1, a distance of 2 gives 0.5, and the corner at 2.83
                    // gives 0.
                    const float cover = std::clamp(static_cast<float>(o) + 0.5f -
                                                       std::sqrt(static_cast<float>(dx * dx + dy * dy)),
                                                   0.0f, 1.0f);
                    best = std::max(best, fill[static_cast<std::size_t>(sy * w + sx)] * cover);
                }
            }
            ring[static_cast<std::size_t>(y * w + x)] = best;
        }
    }

    // The box starts inside out, so the first inked pixel sets all four sides, and x1 stays below
    // x0 if there is none.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (ring[static_cast<std::size_t>(y * w + x)] <= 0.0f && fill[static_cast<std::size_t>(y * w + x)] <= 0.0f) {
                continue;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < x0) return true;
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    // x0 counts from the widened buffer, so o and the pen's column are taken off. With minx = -1,
    // o = 2 and ink in the surface's first column, x0 is 0 and the pen 1: xoffset is -3, one pixel
    // of overhang plus the outline.
    const int pen = std::max(0, -minx);
    glyph.xoffset = x0 - o - pen;
    glyph.yoffset = y0 - o;
    glyph.rgba.assign(static_cast<std::size_t>(glyph.width * glyph.height * 4), 0);
    // The shade runs from 1.0 in the top row to 0.82 in the bottom one; a glyph of one row divides
    // by 1 instead of 0.
    for (int y = 0; y < glyph.height; ++y) {
        // A little darker towards the bottom: tinted numbers keep some depth.
        const float shade = 1.0f - 0.18f * static_cast<float>(y) / static_cast<float>(std::max(1, glyph.height - 1));
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t at = static_cast<std::size_t>((y + y0) * w + x + x0);
            const float f = fill[at];
            // The white fill is laid over the black ring. As the PNG holds straight alpha, the
            // colour is divided by the resulting alpha: f = 0.25 over a ring of 0.5 gives alpha
            // 0.625 and, before shading, grey 0.4.
            const float alpha = f + (1.0f - f) * ring[at];
            const float grey = alpha > 0.0f ? f * shade / alpha : 0.0f;  // the outline is black
            std::uint8_t* p = &glyph.rgba[static_cast<std::size_t>((y * glyph.width + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return true;
}

// Rows from the top-left, in the order given.
bool Pack(std::vector<Glyph>& glyphs, int sheetWidth, int sheetHeight) {
    int x = kSpacing, y = kSpacing, rowHeight = 0;
    for (Glyph& g : glyphs) {
        // Blanks take no room in the sheet but stay in the list, as their advance is still needed.
        if (g.width == 0 || g.height == 0) continue;
        // The free margin counts too: in a sheet 64 wide, a glyph of 23 at x = 40 needs 65 and
        // starts a new row, below the tallest glyph of the last.
        if (x + g.width + kSpacing > sheetWidth) {
            x = kSpacing;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        // The width test catches a glyph too wide even for a row of its own, which wrapping cannot
        // help.
        if (g.width + 2 * kSpacing > sheetWidth || y + g.height + kSpacing > sheetHeight) return false;
        g.x = x;
        g.y = y;
        x += g.width + kSpacing;
        rowHeight = std::max(rowHeight, g.height);
    }
    return true;
}

// The reverse of DecodeUtf8: U+00E9 becomes C3 A9.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Makes text fit for an XML attribute in double quotes. Working character by character, it never
// escapes the ampersand of an entity it has just added.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"') {
            out += "&quot;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseArgs(argc, argv, s)) {
        std::cerr << "usage: make_font_sheet --font FILE.ttf --size PX --outline PX --sheet WxH --chars TEXT "
                     "--out DIR/NAME [--rest FILE]\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "make_font_sheet: SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(s.font.c_str(), s.size);
    if (!font) {
        std::cerr << "make_font_sheet: cannot open " << s.font << ": " << TTF_GetError() << "\n";
        return 1;
    }
    std::vector<Glyph> glyphs;
    std::string rest;
    // The order of --chars is kept in the sheet and the table, and a character given twice is
    // rendered and listed twice.
    for (char32_t id : DecodeUtf8(s.chars)) {
        if (!TTF_GlyphIsProvided32(font, id) && !s.rest.empty()) {
            AppendUtf8(id, rest);
            continue;
        }
        if (!TTF_GlyphIsProvided32(font, id)) {
            std::cerr << "make_font_sheet: " << s.font << " has no glyph for U+" << std::hex
                      << static_cast<unsigned>(id) << "\n";
            return 1;
        }
        Glyph glyph;
        std::string error;
        if (!RenderGlyph(font, id, s.outline, glyph, error)) {
            std::cerr << "make_font_sheet: " << error << "\n";
            return 1;
        }
        glyphs.push_back(std::move(glyph));
    }
    if (!Pack(glyphs, s.sheetWidth, s.sheetHeight)) {
        std::cerr << "make_font_sheet: the glyphs do not fit a sheet of " << s.sheetWidth << "x" << s.sheetHeight << "\n";
        return 1;
    }

    // Zeroed pixels are fully transparent, so the space between glyphs stays clear.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(s.sheetWidth * s.sheetHeight * 4), 0);
    for (const Glyph& g : glyphs) {
        // A blank has height 0 and skips this loop, so its empty buffer is never indexed.
        for (int y = 0; y < g.height; ++y) {
            std::copy_n(&g.rgba[static_cast<std::size_t>(y * g.width * 4)], g.width * 4,
                        &sheet[static_cast<std::size_t>(((g.y + y) * s.sheetWidth + g.x) * 4)]);
        }
    }
    const std::filesystem::path out(s.out);
    // The extension is appended, not replaced, so a dot in the given name survives.
    const std::string png = out.string() + ".png";
    if (!stbi_write_png(png.c_str(), s.sheetWidth, s.sheetHeight, 4, sheet.data(), s.sheetWidth * 4)) {
        std::cerr << "make_font_sheet: cannot write " << png << "\n";
        return 1;
    }

    // Both names belong to the font and may be null, so they are tested, and used before the font
    // is closed.
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    const bool bold = style && std::string(style).find("Bold") != std::string::npos;
    const int o = s.outline;
    std::ofstream fnt(out.string() + ".fnt");
    fnt << "<?xml version=\"1.0\"?>\n"
        << "<!-- " << std::filesystem::path(s.font).filename().string() << " at " << s.size << " px, outline " << o
        << " px: made by tools/make_font_sheet -->\n"
        << "<font>\n"
        << "  <info face=\"" << Escaped(family ? family : "") << "\" size=\"" << s.size << "\" bold=\""
        << (bold ? 1 : 0) << "\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" "
        << "padding=\"0,0,0,0\" spacing=\"" << kSpacing << "," << kSpacing << "\" outline=\"" << o << "\"/>\n"
        << "  <common lineHeight=\"" << TTF_FontLineSkip(font) + 2 * o << "\" base=\"" << TTF_FontAscent(font) + o
        << "\" scaleW=\"" << s.sheetWidth << "\" scaleH=\"" << s.sheetHeight
        << "\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" blueChnl=\"0\"/>\n"
        << "  <pages>\n"
        << "    <page id=\"0\" file=\"" << Escaped(out.filename().string() + ".png") << "\" />\n"
        << "  </pages>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs) {
        fnt << "    <char id=\"" << static_cast<unsigned>(g.id) << "\" x=\"" << g.x << "\" y=\"" << g.y
            << "\" width=\"" << g.width << "\" height=\"" << g.height << "\" xoffset=\"" << g.xoffset
            << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance << "\" page=\"0\" chnl=\"15\" />\n";
    }
    fnt << "  </chars>\n</font>\n";
    // With --rest the file is written even when no character was lacking, and is then empty.
    if (!s.rest.empty()) std::ofstream(s.rest, std::ios::binary) << rest;
    TTF_CloseFont(font);
    TTF_Quit();
    // A stream that failed to open stays failed through the writes, so this late test still
    // catches it.
    if (!fnt) {
        std::cerr << "make_font_sheet: cannot write " << out.string() << ".fnt\n";
        return 1;
    }
    return 0;
}
