/*
 * Checks how a bitmap font description in XML becomes glyph records, and how a scene component
 * puts those records into a font. The first tests call the parser directly on text assembled by
 * Glyph and Description, and compare sheet coordinates, extents and error positions. The
 * FontImport tests run the component in a scene and look at the font and the log afterwards, for
 * good, damaged and absent input. The last test starts the game and checks its two damage number
 * fonts against their description files and sheet pictures.
 */
#include "presentation/CustomFontImportor.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextAsset.h"
#include "platform/ui/Font.h"
#include "support/FreshRun.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

// Writes one glyph element on a single line, so the line numbers in error messages can be worked
// out from the order of the glyphs. The id is the character code in decimal: 48 is '0' and 65 is
// 'A'.
std::string Glyph(int id, int x, int y, int w, int h, int xoffset, int yoffset, int xadvance) {
    return "<char id='" + std::to_string(id) + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' xoffset='" +
           std::to_string(xoffset) + "' yoffset='" + std::to_string(yoffset) + "' xadvance='" +
           std::to_string(xadvance) + "' page='0' chnl='15'/>";
}

std::string Description(int scaleW, int scaleH, const std::string& glyphs) {
    return "<?xml version='1.0'?>\n<font>\n<common lineHeight='32' base='26' scaleW='" + std::to_string(scaleW) +
           "' scaleH='" + std::to_string(scaleH) + "' pages='1'/>\n<chars>\n" + glyphs + "\n</chars>\n</font>\n";
}

// Uses EXPECT because GoogleTest's fatal ASSERT macros cannot be used in a function that returns a
// value. After a failure the records are still returned, so callers assert the size before
// indexing.
std::vector<CharacterInfo> Build(const std::string& description) {
    std::vector<CharacterInfo> records;
    std::string error;
    EXPECT_TRUE(CustomFontImportor::BuildCharacterInfo(description, records, error)) << error;
    return records;
}

TEST(CustomFontImportorRecords, SheetFractionsFromTheBottomLeftAndExtentsFromTheLineTop) {
    // A glyph at the sheet's top-left corner, 32 high, on 256 × 256.
    const std::vector<CharacterInfo> records =
        Build(Description(256, 256, Glyph(48, 0, 0, 16, 32, 1, 4, 17) + Glyph(65, 64, 128, 24, 20, -2, 4, 22)));
    ASSERT_EQ(records.size(), 2u);
    const CharacterInfo& zero = records[0];
    EXPECT_EQ(zero.index, 48);
    EXPECT_FLOAT_EQ(zero.bottomLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(zero.bottomLeft.y, 0.875f);  // (256 - 0 - 32) / 256
    EXPECT_FLOAT_EQ(zero.bottomRight.x, 0.0625f);
    EXPECT_FLOAT_EQ(zero.bottomRight.y, 0.875f);
    EXPECT_FLOAT_EQ(zero.topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(zero.topLeft.y, 1.0f);  // 0.875 + 0.125
    EXPECT_FLOAT_EQ(zero.topRight.x, 0.0625f);
    EXPECT_FLOAT_EQ(zero.topRight.y, 1.0f);
    // Extents are in pixels, with y negative below the line's top. Horizontally they run from
    // xoffset 1 to 1 + 16 = 17, and vertically from -(4 + 32) = -36 up to -4.
    EXPECT_EQ(zero.minX, 1);
    EXPECT_EQ(zero.maxX, 17);
    EXPECT_EQ(zero.minY, -36);
    EXPECT_EQ(zero.maxY, -4);
    EXPECT_EQ(zero.advance, 17);
    EXPECT_EQ(zero.glyphWidth, 16);
    EXPECT_EQ(zero.glyphHeight, 32);

    // yoffset 4 and height 20: from 24 below the line's top to 4 below it.
    const CharacterInfo& a = records[1];
    EXPECT_EQ(a.minY, -24);
    EXPECT_EQ(a.maxY, -4);
    // A negative xoffset is kept and lets the glyph start left of the pen: -2 + 24 gives 22.
    EXPECT_EQ(a.minX, -2);
    EXPECT_EQ(a.maxX, 22);
    EXPECT_FLOAT_EQ(a.bottomLeft.x, 0.25f);
    EXPECT_FLOAT_EQ(a.bottomLeft.y, 0.421875f);  // (256 - 128 - 20) / 256
    // The right edge is (64 + 24) / 256, and the top is the bottom fraction plus 20 / 256.
    EXPECT_FLOAT_EQ(a.topRight.x, 0.34375f);
    EXPECT_FLOAT_EQ(a.topRight.y, 0.5f);
}

TEST(CustomFontImportorRecords, WideSheetsAndGlyphsOfNoSizeKeepTheirPlaceInTheTable) {
    const std::vector<CharacterInfo> records =
        Build(Description(1024, 512, Glyph(32, 0, 0, 0, 0, 0, 0, 12) + "\n<!-- between glyphs -->\n  \n" +
                                         Glyph(49, 1000, 500, 24, 12, 0, 30, 26)));
    // The comment and blank lines between the glyphs add no records, and the glyph of zero size is
    // not dropped, since its advance still moves the text on.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].index, 32);
    // With y and height both 0, the bottom edge is (512 - 0 - 0) / 512, the very top of the sheet.
    EXPECT_FLOAT_EQ(records[0].bottomLeft.y, 1.0f);
    EXPECT_FLOAT_EQ(records[0].topRight.x, 0.0f);
    EXPECT_EQ(records[0].minY, 0);
    EXPECT_EQ(records[0].advance, 12);
    EXPECT_FLOAT_EQ(records[1].bottomLeft.x, 1000.0f / 1024.0f);
    EXPECT_FLOAT_EQ(records[1].bottomLeft.y, 0.0f);  // (512 - 500 - 12) / 512
    // The glyph touches the sheet's right edge, as 1000 + 24 = 1024, so the fraction must come out
    // as exactly 1.
    EXPECT_FLOAT_EQ(records[1].topRight.x, 1.0f - 0.0f / 1024.0f);
    EXPECT_FLOAT_EQ(records[1].topRight.y, 12.0f / 512.0f);
}

TEST(CustomFontImportorRecords, ExtentsBeyondThirtyTwoBitsAreRefusedWithTheirLine) {
    // Each glyph overflows a different extent. The first has a right edge of 2147483647 + 2, the
    // second a top of 2147483648 from negating the smallest int, and the third a bottom of -(2 +
    // 2147483647), one below that smallest int.
    for (const std::string& glyph : {Glyph(65, 0, 0, 2, 2, 2147483647, 0, 1), Glyph(65, 0, 0, 2, 2, 0, -2147483647 - 1, 1),
                                     Glyph(65, 0, 0, 2, 2147483647, 0, 2, 1)}) {
        std::vector<CharacterInfo> records;
        std::string error;
        EXPECT_FALSE(CustomFontImportor::BuildCharacterInfo(Description(8, 8, glyph), records, error)) << glyph;
        EXPECT_NE(error.find("line 5: <char>"), std::string::npos) << error;
    }
}

// A scene with one font and one importor.
class FontImport : public ::testing::Test {
protected:
    // The fields are set inside the Build callback, so the component has them before it starts.
    // The tests read the font straight after this returns, without a tick.
    CustomFontImportor* Import(std::shared_ptr<Font> font, std::shared_ptr<const TextAsset> asset) {
        CustomFontImportor* importor = nullptr;
        scene.Build([&] {
            importor = scene.CreateObject("Font")->AddComponent<CustomFontImportor>();
            importor->font = std::move(font);
            importor->textAsset = std::move(asset);
        });
        return importor;
    }
    static std::shared_ptr<const TextAsset> Asset(const std::string& text) {
        auto asset = std::make_shared<TextAsset>();
        // The asset's name opens the logged error, so the damaged description test expects it word
        // for word.
        asset->name = "Fonts/test.fnt";
        asset->text = text;
        return asset;
    }

    // Declared before the scene, so the run outlives it when the fixture is destroyed.
    testing::FreshRun run;
    Scene scene;
};

TEST_F(FontImport, FillsTheFontWhenTheSceneIsMade) {
    std::shared_ptr<Font> font = FontLibrary::For(scene).Get("normal");
    Import(font, Asset(Description(256, 256, Glyph(48, 0, 0, 16, 32, 1, 4, 17) + Glyph(49, 20, 0, 10, 32, 3, 4, 17))));
    ASSERT_EQ(font->characterInfo().size(), 2u);
    ASSERT_NE(font->Find('1'), nullptr);
    EXPECT_EQ(font->Find('1')->glyphWidth, 10);
    EXPECT_EQ(font->Find('2'), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "生成成功."));
    // The importor fills the library's own font object in place, so whoever already holds the font
    // sees the new glyphs.
    EXPECT_EQ(FontLibrary::Find(scene)->Find("normal"), font.get());
}

TEST_F(FontImport, ADamagedDescriptionIsReportedAndTheFontKeepsItsGlyphs) {
    std::shared_ptr<Font> font = FontLibrary::For(scene).Get("normal");
    CharacterInfo old;
    old.index = '7';
    old.advance = 30;
    font->characterInfo({old});
    // The first glyph is sound and the second lacks yoffset. One bad glyph rejects the whole
    // description, so the font must not end up with the first one either.
    Import(font, Asset(Description(256, 256, Glyph(48, 0, 0, 16, 32, 1, 4, 17) +
                                                 "\n<char id='49' x='20' y='0' width='10' height='32' xoffset='3'/>")));
    ASSERT_EQ(font->characterInfo().size(), 1u);
    EXPECT_EQ(font->Find('7')->advance, 30);
    EXPECT_FALSE(Log::Contains(LogLevel::Debug, "生成成功."));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Fonts/test.fnt: line 6: <char> attribute \"yoffset\" is missing"));
}

TEST_F(FontImport, WithoutFontOrDescriptionItAsksForBoth) {
    std::shared_ptr<Font> font = FontLibrary::For(scene).Get("normal");
    Import(font, nullptr);
    // Each import lacks one of the two inputs, and either gap must log the same request, hence two
    // in total.
    Import(nullptr, Asset(Description(8, 8, Glyph(48, 0, 0, 1, 1, 0, 0, 1))));
    std::size_t asks = 0;
    for (const LogLine& line : Log::Lines()) asks += line.level == LogLevel::Error && line.text == "请设置font和textAsset.";
    EXPECT_EQ(asks, 2u);
    EXPECT_TRUE(font->characterInfo().empty());
}

// The fonts of the floating damage numbers, as checked in.
class DamageFonts : public testing::GameFixture {};

TEST_F(DamageFonts, BothAreBuiltAtStartUpWithEveryCharacterTheNumbersShow) {
    Start();
    const FontLibrary* fonts = FontLibrary::Find(*scene);
    ASSERT_NE(fonts, nullptr);
    for (const char* name : {"normal", "headshot"}) {
        const Font* font = fonts->Find(name);
        ASSERT_NE(font, nullptr) << name;
        for (char c : std::string("0123456789KM-")) {
            // The characters are plain ASCII, so widening the char gives the code the font is
            // searched by.
            const CharacterInfo* glyph = font->Find(static_cast<char32_t>(c));
            ASSERT_NE(glyph, nullptr) << name << " lacks " << c;
            EXPECT_GT(glyph->glyphWidth, 0) << name << " " << c;
            EXPECT_GT(glyph->advance, 0) << name << " " << c;
            // Within the sheet.
            for (Vector2 corner : {glyph->bottomLeft, glyph->topRight}) {
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, 1.0f);
                EXPECT_GE(corner.y, 0.0f);
                EXPECT_LE(corner.y, 1.0f);
            }
        }
        // The sheet picture is there, at the size its description gives.
        int width = 0, height = 0, channels = 0;
        const std::string sheet = std::string(ZPOST_TEST_RESOURCES) + "/" + font->sheet;
        // Reads the picture's size without decoding its pixels.
        ASSERT_TRUE(stbi_info(sheet.c_str(), &width, &height, &channels)) << sheet;
        std::ifstream in(std::string(ZPOST_TEST_RESOURCES) + "/Fonts/" + name + ".fnt");
        std::stringstream text;
        text << in.rdbuf();
        const std::string size = "scaleW=\"" + std::to_string(width) + "\" scaleH=\"" + std::to_string(height) + "\"";
        // Glyph fractions are divided by the described size, so a picture of other dimensions
        // would show shifted glyphs. The search needs scaleH right after scaleW, in double quotes.
        EXPECT_NE(text.str().find(size), std::string::npos) << name << ": the sheet is " << width << "x" << height;
    }
    EXPECT_GT(fonts->Find("headshot")->Find('8')->glyphHeight, fonts->Find("normal")->Find('8')->glyphHeight);
    for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace zp
