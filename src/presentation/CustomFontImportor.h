#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Font.h"

namespace zp {

struct TextAsset;

// Fills a bitmap font with the glyphs of its description (the XML form of
// the common bitmap-font format) when the scene is made. A description
// that cannot be read is reported and the font keeps the glyphs it had.
class CustomFontImportor : public Component {
public:
    std::shared_ptr<Font> font;
    std::shared_ptr<const TextAsset> textAsset;

    // The glyph records of a description, in document order; false with
    // `error` (naming the line, the element and the attribute) when the
    // description cannot be read or a glyph's extents leave 32 bits.
    static bool BuildCharacterInfo(std::string_view description, std::vector<CharacterInfo>& records,
                                   std::string& error);

protected:
    void Awake() override;
};

}  // namespace zp
