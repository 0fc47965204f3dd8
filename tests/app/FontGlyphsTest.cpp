/*
 * Checks the glyph listing of a bitmap font description, both through the built program and by
 * calling its functions directly. RunBinary collects the exit code and both output streams of a
 * child process, and Lines turns the records into JSON values that the tests then index. The
 * fixture's temporary folder takes the error file and the damaged description, while the good
 * descriptions are read from the test tree.
 */
#include "app/FontGlyphs.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "platform/ui/Font.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

const std::string kFixtures = std::string(ZPOST_TEST_TREE) + "/platform/ui/data/";

struct Output {
    int code = -1;
    std::string out, err;
};

// popen hands back standard output only, so standard error goes to a file that is read after
// pclose, once the command has ended. The arguments pass through a shell, which is why callers put
// quotes around paths. The code stays -1 when the pipe cannot be opened or the command does not
// exit normally.
Output RunBinary(const std::string& args, const std::string& errFile) {
    Output result;
    const std::string command = std::string(ZPOST_BINARY) + " " + args + " 2>'" + errFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    result.err = err.str();
    return result;
}

// Each line must be a complete JSON value: json::parse throws on a blank or stray line, which
// fails the calling test.
std::vector<json> Lines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class FontGlyphs : public ::testing::Test {
protected:
    std::string Err() const { return (folder.dir() / "err.txt").string(); }
    testing::TempSave folder;  // only for its folder
};

TEST_F(FontGlyphs, PrintsOneRecordALineForADescriptionOfTheCommonTool) {
    const Output run = RunBinary("--font-glyphs '" + kFixtures + "arial32.fnt'", Err());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    // The corners are fractions of the texture with y counted from the bottom: 15 / 256 =
    // 0.05859375 for the width, and 1 - 32 / 256 = 0.875 for the lower edge.
    const json expected = json::parse(
        R"({"index":48,"bottomLeft":[0,0.875],"bottomRight":[0.05859375,0.875],"topLeft":[0,1],)"
        R"("topRight":[0.05859375,1],"minX":1,"maxX":16,"minY":-36,"maxY":-4,"advance":16,)"
        R"("glyphWidth":15,"glyphHeight":32})");
    EXPECT_EQ(lines[1], expected);
    // The glyph without ink keeps its advance.
    EXPECT_EQ(lines[4]["index"], 160);
    EXPECT_EQ(lines[4]["glyphWidth"], 0);
    EXPECT_EQ(lines[4]["advance"], 8);
    EXPECT_EQ(lines[5]["index"], 8364);
}

TEST_F(FontGlyphs, CornersAreSinglePrecisionInTheirShortestForm) {
    std::ostringstream out, err;
    ASSERT_EQ(PrintFontGlyphs(kFixtures + "big512.fnt", out, err), 0) << err.str();
    const std::vector<json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    // x 300 of 512, y (1024 - 1000 - 24) / 1024.
    EXPECT_EQ(out.str().substr(0, 56), R"({"index":87,"bottomLeft":[0.5859375,0],"bottomRight":[0.)");
    EXPECT_EQ(lines[1]["index"], 20013);
    // (1024 - 512 - 73) / 1024, read back as the float it was written from.
    EXPECT_EQ(lines[1]["bottomLeft"][1].get<float>(), 439.0f / 1024.0f);
    EXPECT_EQ(lines[1]["minY"], -75);
    // Thirds show as the float they are, not as a double's digits.
    CharacterInfo third;
    // The float nearest to 1/3 would print as 0.3333333432674408 if it were widened to double
    // first.
    third.bottomLeft = {1.0f / 3.0f, 2.0f / 3.0f};
    EXPECT_NE(FontGlyphLine(third).find("[0.33333334,0.6666667]"), std::string::npos) << FontGlyphLine(third);
}

TEST_F(FontGlyphs, ADamagedOrMissingDescriptionExitsWithTwoAndSaysWhere) {
    const std::string damaged = (folder.dir() / "damaged.fnt").string();
    {
        std::ofstream(damaged) << "<?xml version=\"1.0\"?>\n<font>\n  <common scaleW=\"256\" scaleH=\"256\"/>\n"
                                  "  <chars count=\"2\">\n"
                                  "    <char id=\"48\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xoffset=\"0\" "
                                  "yoffset=\"0\" xadvance=\"9\"/>\n"
                                  "    <char id=\"49\" x=\"9\" y=\"0\" width=\"8\" height=\"eight\" xoffset=\"0\" "
                                  "yoffset=\"0\" xadvance=\"9\"/>\n"
                                  "  </chars>\n</font>\n";
    }
    Output run = RunBinary("--font-glyphs '" + damaged + "'", Err());
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "") << "no records from a damaged description";
    EXPECT_NE(run.err.find("damaged.fnt: line 6: <char> attribute \"height\" is \"eight\""), std::string::npos)
        << run.err;

    run = RunBinary("--font-glyphs '" + (folder.dir() / "absent.fnt").string() + "'", Err());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot read the font description"), std::string::npos) << run.err;

    EXPECT_NE(ParseOptions({"--font-glyphs", ""}).error.find("--font-glyphs needs a file"), std::string::npos);
    EXPECT_NE(ParseOptions({"--font-glyphs"}).error.find("needs a value"), std::string::npos);
}

}  // namespace
}  // namespace zp
