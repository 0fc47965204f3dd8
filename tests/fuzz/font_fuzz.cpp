// libFuzzer target: the bitmap-font description reader and the glyph
// records the game builds from it. A description is read whole or refused
// with a one-line message that names its line; what is read gives one
// record per glyph whose corners are finite and whose extents agree with
// the glyph's size.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/BitmapFontReader.h"
#include "platform/ui/Font.h"
#include "presentation/CustomFontImportor.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

bool Finite(zp::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::vector<zp::CharacterInfo> records;
    std::string error;
    const bool read = zp::CustomFontImportor::BuildCharacterInfo(xml, records, error);
    zp::BitmapFontDescription description;
    std::string readerError;
    const bool readerRead = zp::BitmapFontReader::Read(xml, description, readerError);
    if (!read) {
        Require(records.empty());
        Require(error.rfind("line ", 0) == 0 && error.size() < 300 && error.find('\n') == std::string::npos);
        // Refused by the reader, or a glyph whose extents leave 32 bits.
        Require(!readerRead ? readerError == error : error.find("beyond 32 bits") != std::string::npos);
        return 0;
    }
    Require(readerRead && error.empty());
    Require(description.scaleW >= 1 && description.scaleH >= 1);
    Require(records.size() == description.chars.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const zp::CharacterInfo& r = records[i];
        const zp::BitmapFontChar& c = description.chars[i];
        Require(c.line >= 1);
        Require(r.index == c.id && r.glyphWidth == c.width && r.glyphHeight == c.height && r.advance == c.xadvance);
        Require(std::int64_t{r.maxX} - r.minX == c.width && std::int64_t{r.maxY} - r.minY == c.height);
        Require(Finite(r.bottomLeft) && Finite(r.bottomRight) && Finite(r.topLeft) && Finite(r.topRight));
        Require(r.bottomLeft.y == r.bottomRight.y && r.topLeft.x == r.bottomLeft.x);
    }
    // The font's lookup finds the last record of each character code.
    zp::Font font("fuzz");
    font.characterInfo(records);
    for (std::size_t i = records.size(); i-- > 0;) {
        const zp::CharacterInfo* found = font.Find(static_cast<char32_t>(records[i].index));
        Require(found != nullptr && found->index == records[i].index);
    }
    return 0;
}
