// Every caption fits its box in both languages as the window draws it: no
// word runs past its box's edge, and a caption whose box holds one line
// stays on one line.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "frontend/SystemFonts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AutomaticChangeLanguageText.h"
#include "support/GameFixture.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

class CaptionFit : public testing::GameFixture {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        TTF_Quit();
        GameFixture::TearDown();
    }

    // Width in canvas units of `text` at `size` pixels: Latin from the
    // Latin font, anything else from the Chinese one, as the window does.
    float Width(const std::string& text, int size) {
        const bool latin = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        TTF_Font* font = Font(latin, size);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }
    int LineSkip(int size) { return TTF_FontLineSkip(Font(true, size)); }

    TTF_Font* Font(bool latin, int size) {
        const long key = (latin ? 0 : 100000) + size;
        if (auto found = fonts.find(key); found != fonts.end()) return found->second;
        const FontFile file = latin ? LatinFontFile() : ChineseFontFile();
        TTF_Font* font = file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), size, file.index);
        fonts[key] = font;
        return font;
    }

    // At `screen` window pixels per canvas unit (1280×720 draws the
    // 1920×1080 canvas at 2/3): glyphs are rendered at the pixel size, where
    // hinting makes small text relatively wider.
    void ExpectFits(const Text& label, const std::string& text, float screen) {
        const RectTransform* rect = label.gameObject()->GetComponent<RectTransform>();
        const float scale = rect->WorldScale().y * screen;
        const float width = rect->WorldRect().width * screen, height = rect->WorldRect().height * screen;
        const int size = static_cast<int>(static_cast<float>(label.fontSize) * scale + 0.5f);
        if (size < 4 || text.empty()) return;
        const std::string where = label.gameObject()->name + " \"" + text + "\" at " + std::to_string(screen);
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            EXPECT_LE(Width(word, size), width + 1.0f) << where << ": \"" << word << "\" runs past the box";
        }
        if (height < 2.0f * static_cast<float>(LineSkip(size)) && text.find('\n') == std::string::npos) {
            EXPECT_LE(Width(text, size), width + 1.0f) << where << " wraps out of its one-line box";
        }
    }

    std::map<long, TTF_Font*> fonts;
};

TEST_F(CaptionFit, EveryCaptionFitsItsBoxInBothLanguages) {
    ASSERT_FALSE(LatinFontFile().path.empty()) << "install fonts-dejavu-core";
    Start();
    // The pooled hint joins the scene's captions once it has been taken.
    ASSERT_NE(ObjectPoolManager::Instance->GetNotPower(scene->Find("Canvas/NotPower")), nullptr);
    std::vector<AutomaticChangeLanguageText*> captions;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(captions, true);
    ASSERT_GT(captions.size(), 40u);
    for (const AutomaticChangeLanguageText* caption : captions) {
        if (!caption->text) continue;
        for (float screen : {1.0f, 2.0f / 3.0f}) {
            ExpectFits(*caption->text, caption->enText, screen);
            if (!ChineseFontFile().path.empty()) ExpectFits(*caption->text, caption->cnText, screen);
        }
    }
}

}  // namespace
}  // namespace zp
