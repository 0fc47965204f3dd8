/*
 * Keeps a scene's bitmap fonts by name and finds their glyphs by character code. For and Get
 * create what is not there yet; both forms of FontLibrary::Find only look.
 */
#include "platform/ui/Font.h"

#include "platform/core/Scene.h"

namespace zp {

void Font::characterInfo(std::vector<CharacterInfo> records) {
    characterInfo_ = std::move(records);
    byIndex_.clear();
    for (std::size_t i = 0; i < characterInfo_.size(); ++i) {
        // Positions are stored in order, so codes 65, 66, 65 leave 65 pointing at record 2.
        byIndex_[static_cast<char32_t>(characterInfo_[i].index)] = i;
    }
}

const CharacterInfo* Font::Find(char32_t index) const {
    auto it = byIndex_.find(index);
    return it == byIndex_.end() ? nullptr : &characterInfo_[it->second];
}

FontLibrary& FontLibrary::For(Scene& scene) {
    if (FontLibrary* library = scene.FindService<FontLibrary>()) return *library;
    return scene.AddService(std::make_unique<FontLibrary>());
}

const FontLibrary* FontLibrary::Find(const Scene& scene) { return scene.FindService<FontLibrary>(); }

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) {
    // A new name gets a null entry here, which the reference lets the next line fill in place.
    std::shared_ptr<Font>& font = fonts_[name];
    if (!font) font = std::make_shared<Font>(name);
    return font;
}

const Font* FontLibrary::Find(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

}  // namespace zp
