/*
 * Keeps the command-line options in one table and applies a value to Options by the rule in its
 * row. A row joins the option's name, argument word, help text and group to a rule that names the
 * field to write and the values that fit. ApplyOption picks its branch by the rule's type and
 * returns an empty string on success, or the message for the player. For numeric rules the range
 * in that message is built from the same limits the check uses. An option that fits an existing
 * rule needs just a row here and a field in Options.
 */
#include "app/OptionTable.h"

#include <charconv>
#include <sstream>

#include "app/ScriptCommand.h"

namespace zp {
namespace {

// The number must take up the whole text. from_chars skips no leading space and accepts no plus
// sign, and an empty text fails. On false, out may already be written: "12x" stores 12 and then
// fails on the x, so out counts only when the result is true.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// No limits are tested here: from_chars itself reports a number too large for the field's type.
bool ApplySeed(Options& o, const std::string& text) { return ParseNumber(text, o.seed); }

bool ApplySize(Options& o, const std::string& text) {
    // The first x splits the text: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number to its end.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0;
    int height = 0;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    // Both sides are checked before either field is written, so a refused size leaves the old one
    // whole. The same limits stand as text in the --size row and must be changed together.
    if (width < 64 || height < 64 || width > 16384 || height > 16384) return false;
    o.windowWidth = width;
    o.windowHeight = height;
    return true;
}

// A stream prints 0.0 as "0", where std::to_string would give "0.000000". It keeps six significant
// digits, so 604800 comes out in full but 1000000 would read "1e+06".
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// 604800 seconds, the upper limit of --bot.
constexpr double kWeekSeconds = 7 * 24 * 3600.0;

// Rows with a FlagRule have an empty argument word. A TextRule with a second entry refuses an
// empty value with that message; without one, an empty value is accepted. Number limits are
// inclusive, except that a true at the end of a RealRule shuts out the lower one: --bot must be
// above 0, while --bot-reaction takes 0.
const OptionRow kRows[] = {
    {"--help", "", "print this list and leave (-h too)", OptionGroup::Game, FlagRule{&Options::help}},
    {"--headless", "", "run without a window; a script or the bot drives the game", OptionGroup::Game,
     FlagRule{&Options::headless}},
    {"--save", "PATH", "the save database (default: $XDG_DATA_HOME/zpost/save.db)", OptionGroup::Game,
     TextRule{&Options::savePath, "needs a path, not an empty one"}},
    {"--resources", "DIR", "another copy of the game's tables", OptionGroup::Game,
     TextRule{&Options::resourcesDir}},
    {"--seed", "N", "seed of the random numbers (default 1)", OptionGroup::Game,
     ShapedRule{ApplySeed, "0 to 18446744073709551615"}},
    {"--lang", "LANG", "language, e.g. en or zh_CN (default: the system's)", OptionGroup::Game,
     TextRule{&Options::language}},
    {"--script", "FILE|-", "commands to play, one a line (- reads standard input)", OptionGroup::Game,
     TextRule{&Options::scriptPath}},
    {"--fps", "", "show the frame rate (F3 in the window switches it)", OptionGroup::Game,
     FlagRule{&Options::showFps}},

    {"--screenshot", "FILE", "write the window's frame after the script as PNG and leave", OptionGroup::Window,
     TextRule{&Options::screenshotPath}},
    {"--size", "WxH", "window size in pixels (default 1280x720)", OptionGroup::Window,
     ShapedRule{ApplySize, "64x64 to 16384x16384"}},
    {"--fps-report", "", "print frame-time and renderer figures when the window closes", OptionGroup::Window,
     FlagRule{&Options::fpsReport}},
    {"--stress", "N", "start a battle with N more zombies (for measuring)", OptionGroup::Window,
     WholeRule{&Options::stress, 0, static_cast<int>(ScriptCommand::kMaxStress)}},
    {"--stress-kinds", "", "start a battle with one zombie of every kind (for pictures)", OptionGroup::Window,
     FlagRule{&Options::stressKinds}},
    {"--props-held", "", "a second into every battle, every prop is held (for pictures)", OptionGroup::Window,
     FlagRule{&Options::propsHeld}},
    {"--gles", "", "draw through OpenGL ES 3.0, the browser's renderer (for trying it)", OptionGroup::Window,
     FlagRule{&Options::gles}},

    {"--bot", "S", "a bot plays for S real seconds (the soak, the kill test)",
     OptionGroup::Bot, RealRule{&Options::botSeconds, 0, kWeekSeconds, true}},
    {"--bot-levels", "N", "the bot plays from the saved level until it has passed level N", OptionGroup::Bot,
     WholeRule{&Options::botLevels, 1, 1000}},
    {"--bot-from", "N", "with --bot-levels: set the saved level to N first", OptionGroup::Bot,
     WholeRule{&Options::botFrom, 1, 1000}},
    {"--bot-shop", "", "with --bot-levels: after each battle upgrade the cheapest affordable weapon",
     OptionGroup::Bot, FlagRule{&Options::botShop}},
    {"--bot-shop-focused", "", "with --bot-levels: upgrade the rifle it fires and save for it", OptionGroup::Bot,
     FlagRule{&Options::botShopFocused}},
    {"--bot-full-hp", "", "with --bot-levels: refill the player's hit points at every look", OptionGroup::Bot,
     FlagRule{&Options::botFullHP}},
    {"--bot-best-rifle", "", "with --bot-levels: the strongest rifle at its top level in the rifle slot",
     OptionGroup::Bot, FlagRule{&Options::botBestRifle}},
    {"--bot-shoot-only", "", "with --bot-levels: use no props, only shoot", OptionGroup::Bot,
     FlagRule{&Options::botShootOnly}},
    {"--bot-aim-error", "PX", "the bot aims off the head by a normal error of PX pixels",
     OptionGroup::Bot, RealRule{&Options::botAimError, 0, 500}},
    {"--bot-reaction", "S", "the bot waits S seconds before it aims at a new target", OptionGroup::Bot,
     RealRule{&Options::botReaction, 0, 5}},

    {"--font-glyphs", "FILE",
     "print a bitmap-font description's glyphs, a JSON object a line, and leave",
     OptionGroup::Tool, TextRule{&Options::fontGlyphsPath, "needs a file, not an empty name"}},
};

// For --size and the value 10x10 this reads: option --size needs WxH from 64x64 to 16384x16384,
// not "10x10".
std::string Refusal(const OptionRow& row, const std::string& what, const std::string& value) {
    return std::string("option ") + row.name + " needs " + what + ", not \"" + value + "\"";
}

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const OptionRow> OptionTable() { return kRows; }

const char* OptionGroupTitle(OptionGroup group) {
    switch (group) {
        case OptionGroup::Game: return "the game";
        case OptionGroup::Window: return "the window only";
        case OptionGroup::Bot: return "the bot (headless, instead of a script)";
        case OptionGroup::Tool: return "tools";
    }
    // Reached only by a value outside the enumerators above. With no default label, a compiler can
    // warn when a new group lacks its title.
    return "";
}

std::string OptionRange(const OptionRow& row) {
    // std::visit needs an overload for every rule type, so a new type without one here does not
    // compile. ApplyOption gives no such help: its chain would fall through and report success
    // without setting anything.
    struct Visitor {
        std::string operator()(const FlagRule&) const { return ""; }
        std::string operator()(const TextRule&) const { return ""; }
        std::string operator()(const WholeRule& r) const { return std::to_string(r.min) + " to " + std::to_string(r.max); }
        std::string operator()(const RealRule& r) const {
            // Gives "above 0 to 604800" for --bot and "0 to 5" for --bot-reaction.
            return (r.aboveMin ? "above " : "") + Number(r.min) + " to " + Number(r.max);
        }
        std::string operator()(const ShapedRule& r) const { return r.range; }
    };
    return std::visit(Visitor{}, row.rule);
}

std::string ApplyOption(const OptionRow& row, const std::string& value, Options& o) {
    if (const auto* flag = std::get_if<FlagRule>(&row.rule)) {
        // A flag can only be switched on; the value passed with it is ignored.
        o.*(flag->field) = true;
    } else if (const auto* text = std::get_if<TextRule>(&row.rule)) {
        if (value.empty() && text->emptyError) return std::string("option ") + row.name + " " + text->emptyError;
        o.*(text->field) = value;
    } else if (const auto* whole = std::get_if<WholeRule>(&row.rule)) {
        // Parsed into a local, so a refused value leaves the field as it was. "2.5" is refused
        // too, since an int parse stops at the point.
        int number = 0;
        if (!ParseNumber(value, number) || number < whole->min || number > whole->max) {
            return Refusal(row, "a whole number from " + OptionRange(row), value);
        }
        o.*(whole->field) = number;
    } else if (const auto* real = std::get_if<RealRule>(&row.rule)) {
        // from_chars also reads "nan" and "inf" as numbers, so the limits have to turn both away.
        double number = 0;
        // Written so that NaN fails every comparison.
        if (!ParseNumber(value, number) || !(real->aboveMin ? number > real->min : number >= real->min) ||
            !(number <= real->max)) {
            return Refusal(row, "a number " + OptionRange(row), value);
        }
        o.*(real->field) = number;
    } else if (const auto* shaped = std::get_if<ShapedRule>(&row.rule)) {
        // The function tests the value and writes the fields itself; range serves only as text for
        // the message.
        if (!shaped->apply(o, value)) return Refusal(row, std::string(row.argument) + " from " + shaped->range, value);
    }
    return "";
}

}  // namespace zp
