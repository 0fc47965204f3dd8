// Every Chinese text the game shows has its glyphs in the fonts the window
// draws with, and every character of its texts (English and Chinese) is in
// the browser's glyph sheets (web/glyph-chars.txt, what scripts/web.sh draws
// them from): no character of a caption turns into a box or into nothing.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "flow/LoserDialog.h"
#include "flow/SaveNotice.h"
#include "frontend/SystemFonts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/AutomaticChangeLanguageText.h"
#include "support/GameFixture.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

// Turns UTF-8 into code points, so the tests can check character by character instead of byte by
// byte. Example: 关 is the bytes E5 85 B3. E5 announces three bytes and gives 5, 85 makes it 0x145,
// and B3 makes it 0x5173, which is U+5173.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx
        // three, and whatever is left counts as four.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
        // The second condition keeps a sequence cut off by the end of the text from reading past
        // it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

class ChineseGlyphs : public testing::GameFixture {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    // Fonts have to be closed while SDL_ttf is still initialised, so they go before TTF_Quit.
    void TearDown() override {
        for (TTF_Font* font : fonts) TTF_CloseFont(font);
        TTF_Quit();
        GameFixture::TearDown();
        GameData::SetLanguage("");
    }
    // What the game shows: the captions in the language set, and the texts
    // it writes itself once a battle runs (the level, the boosts' prices).
    std::vector<std::string> ShownTexts() {
        // The language must be set before this call, as both tests do: the texts read from the
        // running battle depend on it.
        Start();
        // These are asked for directly, in both languages, because a plain start and battle need
        // not bring them on screen.
        std::vector<std::string> texts = {LoserDialog::SurplusText(0.25f, true), LoserDialog::SurplusText(0.25f, false),
                                          SaveNotice::NoticeText(true), SaveNotice::NoticeText(false)};
        for (bool chinese : {true, false}) {
            texts.push_back(SaveNotice::NoticeText(chinese, SaveNotice::Kind::Restored));
            texts.push_back(SaveNotice::NoticeText(chinese, SaveNotice::Kind::Lost));
        }
        // The pooled hint joins the scene's captions once it has been taken.
        EXPECT_NE(ObjectPoolManager::Instance->GetNotPower(scene->Find("Canvas/NotPower")), nullptr);
        std::vector<AutomaticChangeLanguageText*> captions;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(captions, true);
        EXPECT_FALSE(captions.empty());
        // Both strings are taken whatever the language set, straight from the caption, so its
        // label need not be showing them.
        for (const AutomaticChangeLanguageText* caption : captions) {
            texts.push_back(caption->cnText);
            texts.push_back(caption->enText);
        }
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
        Frames(2);
        // This second walk reads the labels themselves, which also catches texts put together at
        // run time that no caption holds. Repeats in the list do no harm, since each text is
        // checked on its own.
        std::vector<Text*> shown;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(shown, true);
        for (const Text* text : shown) texts.push_back(text->text);
        return texts;
    }
    std::vector<TTF_Font*> fonts;
};

TEST_F(ChineseGlyphs, EveryChineseCaptionIsCoveredByTheWindowsFonts) {
    for (const FontFile& file : {LatinFontFile(), ChineseFontFile()}) {
        ASSERT_FALSE(file.path.empty()) << "install fonts-dejavu-core and fonts-wqy-microhei";
        // The size has no bearing on which glyphs a font has. The index picks the face within a
        // file that holds several.
        TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 24, file.index);
        ASSERT_NE(font, nullptr) << file.path << ": " << TTF_GetError();
        // Stored at once, so that TearDown closes it even if a later assertion ends the test.
        fonts.push_back(font);
    }
    GameData::SetLanguage("zh_CN.UTF-8");
    const std::vector<std::string> texts = ShownTexts();
    // These two show that the battle was reached and that its texts came out in Chinese. Without
    // them the loop below could pass having seen only the captions.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("第1关")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("免费")), texts.end());

    for (const std::string& text : texts) {
        for (char32_t c : Decode(text)) {
            bool covered = false;
            // One font having the glyph is enough: Latin letters may come from the first and
            // Chinese characters from the second.
            for (TTF_Font* font : fonts) covered = covered || TTF_GlyphIsProvided32(font, c);
            EXPECT_TRUE(covered) << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\"";
        }
    }
}

TEST_F(ChineseGlyphs, EveryCharacterTheGameShowsIsInTheBrowsersGlyphSheets) {
    // Read as binary, so the UTF-8 bytes reach Decode unchanged.
    std::ifstream file(std::string(ZPOST_SOURCE_TREE) + "/../web/glyph-chars.txt", std::ios::binary);
    ASSERT_TRUE(file) << "web/glyph-chars.txt is missing";
    const std::string listed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::u32string sheet = Decode(listed);
    const std::set<char32_t> inSheets(sheet.begin(), sheet.end());
    for (const char* language : {"zh_CN.UTF-8", "en_US.UTF-8"}) {
        GameData::SetLanguage(language);
        for (const std::string& text : ShownTexts()) {
            for (char32_t c : Decode(text)) {
                // A line break only moves the pen and needs no glyph in the sheets.
                if (c == '\n') continue;
                EXPECT_TRUE(inSheets.count(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text
                                               << "\" (" << language << "): run scripts/web/glyph-chars.py";
            }
        }
        // Ends this language's game so that the next ShownTexts can start a new one. The call
        // names the base class because the override would also shut down SDL_ttf. After the last
        // language the base teardown runs once more, from the override.
        GameFixture::TearDown();
    }
}

}  // namespace
}  // namespace zp
