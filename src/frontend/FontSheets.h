#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "frontend/GLApi.h"

#include "platform/core/Math.h"

namespace zp {

class Font;

// The sheets of the bitmap fonts, read from their pictures (under the
// resources folder) on first use and packed into one texture, so that
// bitmap text goes into the UI's one draw call with everything else.
class FontSheets {
public:
    static constexpr int kAtlasSize = 2048;

    FontSheets() = default;
    ~FontSheets();
    FontSheets(const FontSheets&) = delete;
    FontSheets& operator=(const FontSheets&) = delete;

    // Where the font's sheet lies in the texture (0..1, origin bottom-left);
    // nullptr when its picture cannot be read or does not fit (said once
    // per picture: the text is then drawn with the ordinary fonts).
    const Rect* Place(const Font& font);
    // 0 until a sheet is placed.
    GLuint texture() const { return texture_; }

private:
    std::optional<Rect> Load(const std::string& sheet);

    std::unordered_map<std::string, std::optional<Rect>> placed_;  // by picture
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace zp
