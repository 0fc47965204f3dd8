/*
 * Reads a font description, builds its glyph records with the game's own importer and prints each
 * as a line of JSON, so what is printed is what the importer makes of the file.
 */
#include "app/FontGlyphs.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Format.h"
#include "platform/ui/Font.h"
#include "presentation/CustomFontImportor.h"

namespace zp {

std::string FontGlyphLine(const CharacterInfo& c) {
    // Single-precision corners in their shortest exact form (0.875, 0.33333334).
    return Format(
        "{{\"index\":{},\"bottomLeft\":[{},{}],\"bottomRight\":[{},{}],\"topLeft\":[{},{}],\"topRight\":[{},{}],"
        "\"minX\":{},\"maxX\":{},\"minY\":{},\"maxY\":{},\"advance\":{},\"glyphWidth\":{},\"glyphHeight\":{}}}",
        c.index, c.bottomLeft.x, c.bottomLeft.y, c.bottomRight.x, c.bottomRight.y, c.topLeft.x, c.topLeft.y,
        c.topRight.x, c.topRight.y, c.minX, c.maxX, c.minY, c.maxY, c.advance, c.glyphWidth, c.glyphHeight);
}

int PrintFontGlyphs(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "zpost: cannot read the font description " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<CharacterInfo> records;
    std::string error;
    // All records are built before the first is printed, so a damaged description puts nothing on
    // `out`.
    if (!CustomFontImportor::BuildCharacterInfo(text.str(), records, error)) {
        err << "zpost: " << path << ": " << error << "\n";
        return 2;
    }
    for (const CharacterInfo& record : records) out << FontGlyphLine(record) << "\n";
    out << std::flush;
    // Tested after the flush, because a failed write may show only then; it gives 2 without a
    // message.
    return out ? 0 : 2;
}

}  // namespace zp
