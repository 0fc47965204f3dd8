/*
 * Turns the command line's words into an Options value and at most one error message. ParseOptions
 * walks the words from left to right, stores what each option asks for and stops at the first bad
 * one. The checks after the loop look at options that exclude or need each other, and each runs
 * only while the error is still empty, so the earliest problem is the one reported. UsageText is
 * the help text and shares no data with the parser.
 */
#include "app/Options.h"

#include <charconv>

#include "app/ScriptCommand.h"

namespace zp {
namespace {

// Succeeds only when the whole text is one number: `12px` fails because reading stops at the `p`,
// and an empty text, a leading space or a `+` fails too. `out` may already be changed on failure,
// as with the 12 of `12px`, so callers go by the result.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// As ParseInt, but from_chars also accepts `inf` and `nan` here, so a caller has to check the
// range in a way that refuses those as well.
bool ParseDouble(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// Written by hand, apart from the branches of ParseOptions: a changed option or default, such as
// 1280x720, has to be changed here too.
std::string UsageText() {
    return "usage: zpost [--headless] [--save PATH] [--resources DIR] [--seed N] [--lang LANG] [--script FILE|-]\n"
           "       zpost [--screenshot FILE.png] [--size WxH] [--fps] [--fps-report] [...]\n"
           "       zpost --font-glyphs FILE\n"
           "  --headless        run without a window; the script drives the game\n"
           "  --save PATH       the save database (default: $XDG_DATA_HOME/zpost/save.db)\n"
           "  --resources DIR   another copy of the game's tables\n"
           "  --seed N          seed of the random numbers (default 1)\n"
           "  --lang LANG       language, e.g. en or zh_CN (default: the system's)\n"
           "  --script FILE|-   commands to play, one a line (- reads standard input)\n"
           "  --fps             show the frame rate (F3 in the window switches it)\n"
           "  --screenshot FILE write the window's frame after the script as PNG and leave\n"
           "  --size WxH        window size in pixels (default 1280x720)\n"
           "  --fps-report      print frame-time and renderer figures when the window closes\n"
           "  --font-glyphs FILE  print the glyph records a bitmap-font description gives, one\n"
           "                    JSON object a line, and leave (exit code 2 when it cannot be read)\n";
}

// `args` must not hold the program's name, as the first word is already read as an option. On an
// error the options read up to then stay in the result, so `error` has to be looked at first.
// `--help` does not end the reading; a bad option after it is still an error.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word as the option's value and moves the loop's index past it, so that it
        // is not read as an option itself. The word may look like anything: `--save --fps` gives
        // the path `--fps`.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Names are compared whole, so `--seed=5` is unknown and `--seed 5` is right. When an
        // option is given twice, the later value replaces the earlier one.
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--save") {
            if (!value(o.savePath)) break;
            // An empty path must not fall back to the player's real save.
            if (o.savePath.empty()) {
                result.error = "option --save needs a path, not an empty one";
                break;
            }
        } else if (arg == "--resources") {
            // An empty value passes here and leaves the field as if the option had not been given;
            // the same goes for --lang, --script and --screenshot.
            if (!value(o.resourcesDir)) break;
        } else if (arg == "--lang") {
            if (!value(o.language)) break;
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) break;
            // The seed is an unsigned 64-bit number, too wide for ParseInt. from_chars takes no
            // minus sign for an unsigned type, so `-1` is refused, not wrapped round.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), o.seed);
            if (ec != std::errc{} || end != text.data() + text.size()) {
                result.error = "option --seed needs a whole number, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath)) break;
        } else if (arg == "--fps") {
            o.showFps = true;
        } else if (arg == "--font-glyphs") {
            if (!value(o.fontGlyphsPath)) break;
            // An empty name would look the same as the option not being given.
            if (o.fontGlyphsPath.empty()) {
                result.error = "option --font-glyphs needs a file, not an empty name";
                break;
            }
        } else if (arg == "--fps-report") {
            o.fpsReport = true;
        } else if (arg == "--size") {
            std::string text;
            if (!value(text)) break;
            const std::size_t x = text.find('x');
            // The missing `x` is tested first because the two substr calls rely on its position.
            // `1280x720` splits into 1280 and 720; `1280x720x2` fails because `720x2` is not
            // wholly a number. Each side may be 64 to 16384, both included.
            if (x == std::string::npos || !ParseInt(text.substr(0, x), o.windowWidth) ||
                !ParseInt(text.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                result.error = "option --size needs WIDTHxHEIGHT in pixels, e.g. 1280x720, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--bot") {
            std::string text;
            if (!value(text)) break;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), o.botSeconds);
            // `!(… > 0)` also refuses NaN, which `<= 0` would let through. The upper end is 604800
            // seconds, a week.
            if (ec != std::errc{} || end != text.data() + text.size() || !(o.botSeconds > 0) ||
                o.botSeconds > 7 * 24 * 3600.0) {
                result.error = "option --bot needs seconds of play, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--bot-levels") {
            std::string text;
            if (!value(text)) break;
            // 0 is refused because the checks after the loop take it as the option not being
            // given.
            if (!ParseInt(text, o.botLevels) || o.botLevels < 1 || o.botLevels > 1000) {
                result.error = "option --bot-levels needs the last level to pass, 1 to 1000, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--bot-shop") {
            o.botShop = true;
        } else if (arg == "--bot-shop-focused") {
            o.botShopFocused = true;
        } else if (arg == "--bot-from") {
            std::string text;
            if (!value(text)) break;
            if (!ParseInt(text, o.botFrom) || o.botFrom < 1 || o.botFrom > 1000) {
                result.error = "option --bot-from needs the first level to play, 1 to 1000, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--bot-full-hp") {
            o.botFullHP = true;
        } else if (arg == "--bot-best-rifle") {
            o.botBestRifle = true;
        } else if (arg == "--bot-shoot-only") {
            o.botShootOnly = true;
        } else if (arg == "--bot-aim-error") {
            std::string text;
            if (!value(text)) break;
            // Zero is allowed and equals the default. The negated comparison refuses NaN, for
            // which `< 0` would be false; --bot-reaction does the same.
            if (!ParseDouble(text, o.botAimError) || !(o.botAimError >= 0) || o.botAimError > 500) {
                result.error = "option --bot-aim-error needs pixels from 0 to 500, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--bot-reaction") {
            std::string text;
            if (!value(text)) break;
            if (!ParseDouble(text, o.botReaction) || !(o.botReaction >= 0) || o.botReaction > 5) {
                result.error = "option --bot-reaction needs seconds from 0 to 5, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--stress-kinds") {
            o.stressKinds = true;
        } else if (arg == "--gles") {
            o.gles = true;
        } else if (arg == "--stress") {
            std::string text;
            if (!value(text)) break;
            if (!ParseInt(text, o.stress) || o.stress < 0 || o.stress > ScriptCommand::kMaxStress) {
                result.error = "option --stress needs a number of zombies from 0 to " +
                               std::to_string(ScriptCommand::kMaxStress) + ", not \"" + text + "\"";
                break;
            }
        } else {
            result.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    // Compares values, not whether an option was given: `--headless --size 1280x720` and
    // `--headless --stress 0` pass because they equal the defaults.
    if (result.error.empty() && o.headless &&
        (!o.screenshotPath.empty() || o.fpsReport || o.stress > 0 || o.stressKinds || o.gles || o.windowWidth != 1280 || o.windowHeight != 720)) {
        result.error = "--screenshot, --size, --fps-report and --stress need the window, not --headless";
    }
    if (result.error.empty() && (o.botShop || o.botShopFocused) && o.botLevels == 0) {
        result.error = "--bot-shop and --bot-shop-focused go with --bot-levels";
    }
    // Either way of running the bot needs --headless given explicitly and no script.
    if (result.error.empty() && (o.botSeconds > 0 || o.botLevels > 0) && (!o.headless || !o.scriptPath.empty())) {
        result.error = "--bot plays headless and instead of a script";
    }
    if (result.error.empty() && (o.botFrom > 0 || o.botFullHP || o.botBestRifle || o.botShootOnly) &&
        o.botLevels == 0) {
        result.error = "--bot-from, --bot-full-hp, --bot-best-rifle and --bot-shoot-only go with --bot-levels";
    }
    // `--bot-aim-error 0` passes without a bot, as 0 is the default.
    if (result.error.empty() && (o.botAimError > 0 || o.botReaction > 0) && o.botSeconds <= 0 && o.botLevels == 0) {
        result.error = "--bot-aim-error and --bot-reaction go with --bot or --bot-levels";
    }
    // Equal numbers are fine: from 5 to 5 passes, from 5 to 3 is refused.
    if (result.error.empty() && o.botFrom > o.botLevels && o.botLevels > 0) {
        result.error = "--bot-from must not come after the last level of --bot-levels";
    }
    return result;
}

}  // namespace zp
