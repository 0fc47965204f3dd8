#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneService.h"

namespace zp {

class Scene;

// One glyph of a bitmap font. Texture corners are fractions of the font's
// sheet with the origin at its bottom-left; extents are pixels from the pen
// position, y up from the top of the line (so glyphs lie below 0).
struct CharacterInfo {
    std::int32_t index = 0;  // character code
    Vector2 bottomLeft, bottomRight, topLeft, topRight;
    std::int32_t minX = 0, maxX = 0;
    std::int32_t minY = 0, maxY = 0;
    std::int32_t advance = 0;
    std::int32_t glyphWidth = 0;
    std::int32_t glyphHeight = 0;
};

// A bitmap font: a sheet picture (a file under the resources folder) and a
// glyph table that can be replaced as a whole. Texts name it by `name`.
class Font {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::string sheet;  // picture of the glyphs, relative to the resources folder

    const std::vector<CharacterInfo>& characterInfo() const { return characterInfo_; }
    void characterInfo(std::vector<CharacterInfo> records);
    // The glyph of a character code; the last record wins where several
    // share one. nullptr when the font has none.
    const CharacterInfo* Find(char32_t index) const;

private:
    std::string name_;
    std::vector<CharacterInfo> characterInfo_;
    std::unordered_map<char32_t, std::size_t> byIndex_;
};

// The scene's bitmap fonts by name, made on first use and gone with the
// scene. Fonts are shared: whoever fills one changes it for every text
// that names it.
class FontLibrary : public SceneService {
public:
    static FontLibrary& For(Scene& scene);
    // nullptr while the scene has no font library.
    static const FontLibrary* Find(const Scene& scene);

    // The font called `name`, made empty when there is none yet.
    std::shared_ptr<Font> Get(const std::string& name);
    // nullptr when there is no font of that name.
    const Font* Find(const std::string& name) const;

private:
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace zp
