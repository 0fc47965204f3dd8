#pragma once

#include <ostream>
#include <string>

namespace zp {

struct CharacterInfo;

// `zpost --font-glyphs FILE`: the glyph records the game builds from a
// bitmap-font description, one JSON object a line in document order, for
// checking a new font before it goes in. Returns the exit code: 0, or 2
// with the reason on `err` when the file cannot be read or is damaged.
int PrintFontGlyphs(const std::string& path, std::ostream& out, std::ostream& err);

// One record as a line of JSON (no line end).
std::string FontGlyphLine(const CharacterInfo& info);

}  // namespace zp
