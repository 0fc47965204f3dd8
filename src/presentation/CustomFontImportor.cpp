/*
 * Converts a font description into glyph records and installs them in the font as a whole. Awake
 * checks its two inputs, then BuildCharacterInfo parses the text and computes each glyph's texture
 * corners and extents; the font is touched only after every glyph has passed.
 */
#include "presentation/CustomFontImportor.h"

#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/TextAsset.h"
#include "platform/ui/BitmapFontReader.h"

namespace zp {
namespace {

// Takes 64 bits so that a sum can be tested before it is narrowed.
bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool CustomFontImportor::BuildCharacterInfo(std::string_view description, std::vector<CharacterInfo>& records,
                                            std::string& error) {
    BitmapFontDescription read;
    if (!BitmapFontReader::Read(description, read, error)) return false;
    const float W = static_cast<float>(read.scaleW);
    const float H = static_cast<float>(read.scaleH);
    std::vector<CharacterInfo> built;
    built.reserve(read.chars.size());
    for (const BitmapFontChar& c : read.chars) {
        // The extents are sums of two attributes; far-off values would not fit.
        const std::int64_t maxX = std::int64_t{c.xoffset} + c.width;
        // Offsets count downwards and extents upwards, hence the signs: yoffset 5 and height 20
        // give maxY -5 and minY -25.
        const std::int64_t minY = -std::int64_t{c.yoffset} - c.height;
        const std::int64_t maxY = -std::int64_t{c.yoffset};
        if (!Fits(maxX) || !Fits(minY) || !Fits(maxY)) {
            error = "line " + std::to_string(c.line) +
                    ": <char> attributes \"xoffset\", \"yoffset\", \"width\" and \"height\" give extents beyond 32 bits";
            return false;
        }
        CharacterInfo info;
        info.index = c.id;
        // Fractions of the sheet, origin bottom-left (the sheet counts y from the top).
        const float x = static_cast<float>(c.x) / W;
        // On a sheet 256 high, a glyph at y 32 with height 64 has its bottom at (256 - 32 - 64) /
        // 256 = 0.625 and its top at 0.875. Subtracting in double keeps large attributes from
        // overflowing.
        const float y = static_cast<float>(static_cast<double>(read.scaleH) - c.y - c.height) / H;
        const float width = static_cast<float>(c.width) / W;
        const float height = static_cast<float>(c.height) / H;
        info.bottomLeft = {x, y};
        info.bottomRight = {x + width, y};
        info.topLeft = {x, y + height};
        info.topRight = {x + width, y + height};
        info.minX = c.xoffset;
        info.maxX = static_cast<std::int32_t>(maxX);
        info.minY = static_cast<std::int32_t>(minY);
        info.maxY = static_cast<std::int32_t>(maxY);
        info.advance = c.xadvance;
        info.glyphWidth = c.width;
        info.glyphHeight = c.height;
        built.push_back(info);
    }
    // The caller's records are replaced only here, so a failure at any glyph leaves them as they
    // were.
    records = std::move(built);
    return true;
}

void CustomFontImportor::Awake() {
    if (!font || !textAsset) {
        Log::Error("请设置font和textAsset.");
        return;
    }
    std::vector<CharacterInfo> records;
    std::string error;
    if (!BuildCharacterInfo(textAsset->text, records, error)) {
        Log::Error("font \"{}\": {}: {}; it keeps its {} glyphs", font->name(), textAsset->name, error,
                   font->characterInfo().size());
        return;
    }
    font->characterInfo(std::move(records));
    Log::Debug("生成成功.");
}

}  // namespace zp
