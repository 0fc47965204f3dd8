// Every Chinese text the game shows has its glyphs in the fonts the window
// draws with: no character of a caption turns into a box.

#include <algorithm>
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

std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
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
    void TearDown() override {
        for (TTF_Font* font : fonts) TTF_CloseFont(font);
        TTF_Quit();
        GameFixture::TearDown();
        GameData::SetLanguage("");
    }
    std::vector<TTF_Font*> fonts;
};

TEST_F(ChineseGlyphs, EveryChineseCaptionIsCoveredByTheWindowsFonts) {
    for (const FontFile& file : {LatinFontFile(), ChineseFontFile()}) {
        ASSERT_FALSE(file.path.empty()) << "install fonts-dejavu-core and fonts-wqy-microhei";
        TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 24, file.index);
        ASSERT_NE(font, nullptr) << file.path << ": " << TTF_GetError();
        fonts.push_back(font);
    }
    GameData::SetLanguage("zh_CN.UTF-8");
    Start();
    std::vector<std::string> texts = {LoserDialog::SurplusText(0.25f, true), SaveNotice::NoticeText(true),
                                      SaveNotice::NoticeText(true, SaveNotice::Kind::Restored),
                                      SaveNotice::NoticeText(true, SaveNotice::Kind::Lost)};
    // The pooled hint joins the scene's captions once it has been taken.
    ASSERT_NE(ObjectPoolManager::Instance->GetNotPower(scene->Find("Canvas/NotPower")), nullptr);
    std::vector<AutomaticChangeLanguageText*> captions;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(captions, true);
    ASSERT_FALSE(captions.empty());
    for (const AutomaticChangeLanguageText* caption : captions) texts.push_back(caption->cnText);
    // And what the game writes itself once a battle runs (the level, the boosts' prices).
    scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    Frames(2);
    std::vector<Text*> shown;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(shown, true);
    for (const Text* text : shown) texts.push_back(text->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("第1关")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("免费")), texts.end());

    for (const std::string& text : texts) {
        for (char32_t c : Decode(text)) {
            bool covered = false;
            for (TTF_Font* font : fonts) covered = covered || TTF_GlyphIsProvided32(font, c);
            EXPECT_TRUE(covered) << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace zp
