/*
 * Checks BitmapFontReader::Read, which takes the XML text of a bitmap font description and fills
 * in a sheet size and a list of glyphs, or returns false with an error message. The first tests
 * load sample descriptions from disk, and the others build their XML in place so that line numbers
 * and sizes can be worked out from the strings. Accepted input is checked through the fields of
 * the description, refused input through parts of the message. The tests share no state, as each
 * starts with its own description and error string.
 */
#include "platform/ui/BitmapFontReader.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace zp {
namespace {

// Binary mode hands the reader the bytes as they are on disk, without newline translation. A file
// that can't be opened yields an empty string, which is reported here under the file's name. The
// check is an EXPECT because gtest's ASSERT macros return without a value and so can't be used in
// a function that returns a string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ZPOST_TEST_TREE) + "/platform/ui/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// A description as the common tool writes it: declaration, info, common,
// pages, glyphs with comments and blank lines between them, kernings.
TEST(BitmapFontReader, ReadsTheToolsDescriptionGlyphByGlyphInDocumentOrder) {
    BitmapFontDescription font;
    std::string error;
    ASSERT_TRUE(BitmapFontReader::Read(Fixture("arial32.fnt"), font, error)) << error;
    EXPECT_EQ(font.scaleW, 256);
    EXPECT_EQ(font.scaleH, 256);
    // Must be an ASSERT: the indexing below would run past the end of a shorter list.
    ASSERT_EQ(font.chars.size(), 6u);
    const BitmapFontChar& zero = font.chars[1];
    EXPECT_EQ(zero.id, 48);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.width, 15);
    EXPECT_EQ(zero.height, 32);
    EXPECT_EQ(zero.xoffset, 1);
    EXPECT_EQ(zero.yoffset, 4);
    EXPECT_EQ(zero.xadvance, 16);
    // Lines are counted from one in the whole file, not from the first glyph.
    EXPECT_EQ(zero.line, 11u);
    EXPECT_EQ(font.chars[3].xoffset, -1);
    // The glyph without ink is a glyph like any other.
    EXPECT_EQ(font.chars[4].id, 160);
    EXPECT_EQ(font.chars[4].width, 0);
    EXPECT_EQ(font.chars[4].height, 0);
    EXPECT_EQ(font.chars[5].id, 8364);
}

TEST(BitmapFontReader, ReadsSheetsLargerThanSquareOnesAndGlyphsBeyondTheBasicPlane) {
    BitmapFontDescription font;
    std::string error;
    ASSERT_TRUE(BitmapFontReader::Read(Fixture("big512.fnt"), font, error)) << error;
    EXPECT_EQ(font.scaleW, 512);
    EXPECT_EQ(font.scaleH, 1024);
    ASSERT_EQ(font.chars.size(), 2u);
    // Only the sheet's height of 1024 has room for this row; it lies beyond the width of 512.
    EXPECT_EQ(font.chars[0].y, 1000);
    EXPECT_EQ(font.chars[1].id, 20013);
}

TEST(BitmapFontReader, OnlyChildrenWithAttributesAreGlyphs) {
    const std::string xml =
        "<font><common scaleW='64' scaleH='32'/><chars count='2'>\n"
        "  text between glyphs <char/>\n"
        "  <char id='65' x='1' y='2' width='3' height='4' xoffset='5' yoffset='6' xadvance='7'/>\n"
        "  <![CDATA[ <char id='1'/> ]]> <?pi?> <empty></empty>\n"
        "  <char id='66' x=' 8 ' y='+9' width='10' height='11' xoffset='-12' yoffset='13' xadvance='14'/>\n"
        "</chars></font>";
    BitmapFontDescription font;
    std::string error;
    ASSERT_TRUE(BitmapFontReader::Read(xml, font, error)) << error;
    ASSERT_EQ(font.chars.size(), 2u);
    EXPECT_EQ(font.chars[0].id, 65);
    EXPECT_EQ(font.chars[0].line, 3u);
    // Blanks around a number and a plus sign are read as the number.
    EXPECT_EQ(font.chars[1].x, 8);
    EXPECT_EQ(font.chars[1].y, 9);
    EXPECT_EQ(font.chars[1].xoffset, -12);
    EXPECT_EQ(font.chars[1].line, 5u);
}

TEST(BitmapFontReader, DamagedDescriptionsAreRefusedNamingLineElementAndAttribute) {
    const std::string glyph = "<char id='65' x='0' y='0' width='8' height='8' xoffset='0' yoffset='0' xadvance='9'/>";
    const std::string head = "<?xml version='1.0'?>\n<font>\n<common scaleW='256' scaleH='256'/>\n<chars>\n";
    struct Case {
        std::string xml;
        std::string message;  // what the error must say
    };
    // Apart from the last few, which break the document's structure or its XML, the cases spoil
    // one attribute or leave out one element. The height 2147483648 is 2^31, one more than a
    // signed 32-bit number can hold. The offset "- 1" fails for the blank after its sign, whereas
    // blanks around a whole number are accepted. Sheet sizes of 0 and -4 are proper numbers, so
    // they get a message about the size instead.
    const Case cases[] = {
        {head + glyph + "\n<char id='66' x='0' y='0' width='8' height='8' xoffset='0' yoffset='0'/>\n</chars></font>",
         "line 6: <char> attribute \"xadvance\" is missing"},
        {head + "<char id='65' x='1.5' y='0' width='8' height='8' xoffset='0' yoffset='0' xadvance='9'/></chars></font>",
         "line 5: <char> attribute \"x\" is \"1.5\", not a whole number"},
        {head + "<char id='A' x='0' y='0' width='8' height='8' xoffset='0' yoffset='0' xadvance='9'/></chars></font>",
         "line 5: <char> attribute \"id\" is \"A\""},
        {head + "<char id='65' x='0' y='0' width='' height='8' xoffset='0' yoffset='0' xadvance='9'/></chars></font>",
         "line 5: <char> attribute \"width\" is \"\""},
        {head + "<char id='65' x='0' y='0' width='8' height='2147483648' xoffset='0' yoffset='0' xadvance='9'/>"
                "</chars></font>",
         "line 5: <char> attribute \"height\" is \"2147483648\", not a whole number of 32 bits"},
        {head + "<char id='65' x='0' y='0' width='8' height='8' xoffset='- 1' yoffset='0' xadvance='9'/></chars></font>",
         "attribute \"xoffset\" is \"- 1\""},
        {"<font>\n<common scaleH='256'/><chars/></font>", "line 2: <common> attribute \"scaleW\" is missing"},
        {"<font>\n\n<common scaleW='256' scaleH='0x100'/><chars/></font>",
         "line 3: <common> attribute \"scaleH\" is \"0x100\""},
        {"<font>\n<common scaleW='0' scaleH='256'/><chars/></font>", "line 2: <common> sheet size 0 x 256 is empty"},
        {"<font>\n<common scaleW='256' scaleH='-4'/><chars/></font>", "<common> sheet size 256 x -4 is empty"},
        {"<font><info size='1'/>\n<chars/></font>", "line 1: <font> has no <common> element"},
        {"<font><common scaleW='256' scaleH='256'/></font>", "<font> has no <chars> element"},
        {"\n<fnt><common scaleW='256' scaleH='256'/><chars/></fnt>", "line 2: the document element is <fnt>, not <font>"},
        {head + glyph + "\n</chars>\n</fonts>", "line 7: not well-formed XML"},
        {"", "line 1: not well-formed XML"},
        {"<font><common scaleW='256' scaleH='256'/><chars><char id='65' x='0", "line 1: not well-formed XML"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message left by an earlier one can't satisfy the search
        // below.
        BitmapFontDescription font;
        std::string error;
        EXPECT_FALSE(BitmapFontReader::Read(c.xml, font, error)) << c.xml;
        // A substring search, so a case may leave out the line prefix or the end of the message.
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nexpected: " << c.message;
    }
}

TEST(BitmapFontReader, LongOrControlValuesAndElementNamesAreCutInTheMessage) {
    const std::string value(200, '9');
    const std::string name(300, 'g');
    const std::string xml[] = {
        "<font><common scaleW='" + value + "' scaleH='1'/><chars/></font>",
        // Element names are the writer's too: a long one as the document element and as a glyph.
        "<c" + name + "/>",
        "<font><common scaleW='8' scaleH='8'/><chars><" + name + " id='1'/></chars></font>",
    };
    for (const std::string& text : xml) {
        BitmapFontDescription font;
        std::string error;
        ASSERT_FALSE(BitmapFontReader::Read(text, font, error)) << text;
        // The shortest of the overlong texts has 200 characters, so a message that quoted it whole
        // could not stay under 150. The dots checked next show that the text was shortened and not
        // just dropped.
        EXPECT_LT(error.size(), 150u) << error;
        EXPECT_NE(error.find("..."), std::string::npos) << error;
    }
}

// A description past the size bound is refused before it is parsed, with
// the bound in the message; one of exactly the bound is read.
TEST(BitmapFontReader, DescriptionsPastTheSizeBoundAreRefusedUnread) {
    const std::string head = "<font><common scaleW='8' scaleH='8'/><chars><char id='65' x='0' y='0' width='1' "
                             "height='1' xoffset='0' yoffset='0' xadvance='1'/></chars>";
    const std::string tail = "</font>";
    // The newlines between </chars> and </font> are blank space that XML allows there, and they
    // bring head, padding and tail to exactly kMaxBytes.
    std::string atBound = head + std::string(BitmapFontReader::kMaxBytes - head.size() - tail.size(), '\n') + tail;
    BitmapFontDescription font;
    std::string error;
    ASSERT_TRUE(BitmapFontReader::Read(atBound, font, error)) << error;
    EXPECT_EQ(font.chars.size(), 1u);

    // One newline more than above, so the size alone decides the refusal.
    std::string past = head + std::string(BitmapFontReader::kMaxBytes - head.size() - tail.size() + 1, '\n') + tail;
    EXPECT_FALSE(BitmapFontReader::Read(past, font, error));
    EXPECT_NE(error.find(std::to_string(BitmapFontReader::kMaxBytes)), std::string::npos) << error;
}

// Line numbers stay right when they are counted on from glyph to glyph.
TEST(BitmapFontReader, GlyphLinesAreCountedOnInDocumentOrder) {
    std::string xml = "<font>\n<common scaleW='8' scaleH='8'/>\n<chars>\n";
    for (int i = 0; i < 50; ++i) {
        xml += "<char id='" + std::to_string(i) +
               "' x='0' y='0' width='1' height='1' xoffset='0' yoffset='0' xadvance='1'/>\n\n";
    }
    xml += "<char id='99' x='0'/>\n</chars></font>";
    BitmapFontDescription font;
    std::string error;
    EXPECT_FALSE(BitmapFontReader::Read(xml, font, error));
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with this prefix.
    EXPECT_EQ(error.rfind("line 104: ", 0), 0u) << error;
}

}  // namespace
}  // namespace zp
