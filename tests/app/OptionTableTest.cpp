/*
 * Runs the rows of the option table through ParseOptions and looks them up in UsageText, so a new
 * row is tested without a new test. The sample map gives the values by option name, and Company
 * puts in front the options that a row's group cannot do without. The last test works without the
 * table and checks that values given together reach the fields of the parsed options.
 */
#include "app/OptionTable.h"

#include <map>

#include <gtest/gtest.h>

namespace zp {
namespace {

// A good and a bad value for each option that takes one ("" for bad: any
// value is good). Options of a group need their company: the bot's a bot
// run, the window's no --headless.
const std::map<std::string, std::pair<std::string, std::string>> kSamples = {
    {"--save", {"run.db", ""}},           {"--resources", {"tables", ""}},
    {"--seed", {"42", "-1"}},             {"--lang", {"zh_CN", ""}},
    {"--script", {"-", ""}},              {"--screenshot", {"shot.png", ""}},
    {"--size", {"800x600", "800"}},       {"--stress", {"50", "10001"}},
    {"--bot", {"30", "0"}},               {"--bot-levels", {"5", "0"}},
    {"--bot-from", {"2", "1001"}},        {"--bot-aim-error", {"25", "nan"}},
    {"--bot-reaction", {"0.3", "6"}},     {"--font-glyphs", {"font.fnt", ""}},
};

// A Bot row that is itself one of these options is then given twice, and the test of good values
// expects no error even so.
std::vector<std::string> Company(OptionGroup group) {
    if (group == OptionGroup::Bot) return {"--headless", "--bot-levels", "5"};
    return {};
}

TEST(OptionTableTest, EveryOptionParsesAndIsListedInTheHelp) {
    const std::string usage = UsageText();
    for (const OptionRow& row : OptionTable()) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = Company(row.group);
        args.push_back(row.name);
        // The first character decides: an option without an argument name is a plain switch and
        // gets no value.
        if (*row.argument) {
            const auto sample = kSamples.find(row.name);
            // Has to be an ASSERT, since the iterator is dereferenced on the next line.
            ASSERT_NE(sample, kSamples.end()) << "a new option needs its sample values here";
            args.push_back(sample->second.first);
        }
        EXPECT_EQ(ParseOptions(args).error, "");
        const std::string listed = std::string("  ") + row.name + (*row.argument ? std::string(" ") + row.argument : "");
        EXPECT_NE(usage.find(listed + " "), std::string::npos) << usage;
        EXPECT_NE(usage.find(row.help), std::string::npos);
        if (const std::string range = OptionRange(row); !range.empty()) {
            EXPECT_NE(usage.find(std::string(row.help) + " [" + range + "]"), std::string::npos);
        }
    }
}

TEST(OptionTableTest, EveryGroupHasItsHeadingAboveItsOptions) {
    const std::string usage = UsageText();
    for (const OptionRow& row : OptionTable()) {
        SCOPED_TRACE(row.name);
        const std::size_t heading = usage.find(std::string(OptionGroupTitle(row.group)) + ":\n");
        ASSERT_NE(heading, std::string::npos);
        // The closing space keeps a short name from matching a longer one: "  --bot " is not found
        // in "  --bot-levels".
        const std::size_t line = usage.find(std::string("  ") + row.name + " ");
        EXPECT_GT(line, heading);
    }
}

TEST(OptionTableTest, ABadOrMissingValueNamesTheOption) {
    for (const OptionRow& row : OptionTable()) {
        if (!*row.argument) continue;
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = Company(row.group);
        args.push_back(row.name);
        // The option stands last, so no word is left to be its value.
        const std::string missing = ParseOptions(args).error;
        EXPECT_NE(missing.find(std::string(row.name) + " needs a value"), std::string::npos) << missing;
        const std::string& bad = kSamples.at(row.name).second;
        if (bad.empty()) continue;
        args.push_back(bad);
        const std::string refused = ParseOptions(args).error;
        // The two errors are worded differently: a missing value gives "--seed needs a value", a
        // refused one "option --seed needs" with the "-1" quoted.
        EXPECT_NE(refused.find(std::string("option ") + row.name + " needs"), std::string::npos) << refused;
        EXPECT_NE(refused.find("\"" + bad + "\""), std::string::npos) << refused;
    }
}

TEST(OptionTableTest, ValuesLandInTheirFields) {
    // This seed is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed
    // integer or a double would not keep it.
    const ParsedOptions parsed = ParseOptions({"--headless", "--seed", "18446744073709551615", "--bot-levels", "9",
                                               "--bot-from", "3", "--bot-aim-error", "12.5", "--bot-shop-focused"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.botLevels, 9);
    EXPECT_EQ(parsed.options.botFrom, 3);
    EXPECT_DOUBLE_EQ(parsed.options.botAimError, 12.5);
    EXPECT_TRUE(parsed.options.botShopFocused);
    const ParsedOptions window = ParseOptions({"--size", "640x480", "-h"});
    ASSERT_EQ(window.error, "");
    EXPECT_EQ(window.options.windowWidth, 640);
    EXPECT_EQ(window.options.windowHeight, 480);
    EXPECT_TRUE(window.options.help);
}

}  // namespace
}  // namespace zp
