/*
 * Prepares the bitmap fonts by giving each library font its picture and an importer component that
 * holds the font and its loaded description.
 */
#include "scene/Fonts.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextAsset.h"
#include "platform/ui/Font.h"
#include "presentation/CustomFontImportor.h"

namespace zp {
namespace {

struct FontFiles {
    const char* name;
    const char* sheet;        // picture, under the resources folder
    const char* description;  // made with the sheet by scripts/make-fonts.sh
};

constexpr FontFiles kFonts[] = {
    {"normal", "Fonts/normal.png", "Fonts/normal.fnt"},
    {"headshot", "Fonts/headshot.png", "Fonts/headshot.fnt"},
};

}  // namespace

void BuildFonts(Scene& scene) {
    GameObject* root = scene.CreateObject("Fonts");
    FontLibrary& library = FontLibrary::For(scene);
    for (const FontFiles& files : kFonts) {
        // The importer gets the same shared font the library holds, so what it fills in reaches
        // the labels that look the font up by name.
        std::shared_ptr<Font> font = library.Get(files.name);
        font->sheet = files.sheet;
        auto* importor = root->CreateChild(files.name)->AddComponent<CustomFontImportor>();
        importor->font = font;
        std::string error;
        importor->textAsset = TextAsset::Load(files.description, error);
        // A failed load leaves the importer without a description; the error is logged and the
        // next font is still built.
        if (!importor->textAsset) Log::Error("font \"{}\": {}", files.name, error);
    }
}

}  // namespace zp
