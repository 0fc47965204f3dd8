#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zp {

// One glyph element of a bitmap-font description, its attributes as written.
struct BitmapFontChar {
    std::int32_t id = 0;
    std::int32_t x = 0, y = 0;          // top-left corner in the sheet, y from the top
    std::int32_t width = 0, height = 0;
    std::int32_t xoffset = 0, yoffset = 0;  // from the pen, y downwards
    std::int32_t xadvance = 0;
    std::size_t line = 0;  // where the element starts, from 1
};

// What the game reads of a description: the sheet's size and the glyphs in
// document order.
struct BitmapFontDescription {
    std::int32_t scaleW = 0;
    std::int32_t scaleH = 0;
    std::vector<BitmapFontChar> chars;
};

// Reads the XML form of the common bitmap-font format: <font> holding
// <common scaleW scaleH> and <chars>, whose children with attributes are
// the glyphs (id x y width height xoffset yoffset xadvance); children
// without attributes, whitespace and comments are passed over, and so is
// everything else (info, pages, kernings). Values are decimal integers
// within 32 bits (surrounding blanks and a sign allowed); the sheet's size
// must be at least 1 × 1.
//
// Returns false with `error` naming the line, the element and the attribute
// that is missing or not a number (`out` is then unspecified), e.g.
//   line 12: <char> attribute "xadvance" is missing
//
// A description longer than kMaxBytes is refused unread: the shipped ones
// are a few kilobytes, and a sheet of 4096 × 4096 holds far fewer glyphs
// than fit in 16 MB of text.
class BitmapFontReader {
public:
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static bool Read(std::string_view xml, BitmapFontDescription& out, std::string& error);
};

}  // namespace zp
