#include "app/Options.h"

#include <charconv>

namespace zp {

std::string UsageText() {
    return "usage: zpost [--headless] [--save PATH] [--resources DIR] [--seed N] [--lang LANG] [--script FILE|-]\n"
           "  --headless        run without a window; the script drives the game\n"
           "  --save PATH       the save database (default: $XDG_DATA_HOME/zpost/save.db)\n"
           "  --resources DIR   another copy of the game's tables\n"
           "  --seed N          seed of the random numbers (default 1)\n"
           "  --lang LANG       language, e.g. en or zh_CN (default: the system's)\n"
           "  --script FILE|-   commands to play, one a line (- reads standard input)\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--save") {
            if (!value(o.savePath)) break;
        } else if (arg == "--resources") {
            if (!value(o.resourcesDir)) break;
        } else if (arg == "--lang") {
            if (!value(o.language)) break;
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) break;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), o.seed);
            if (ec != std::errc{} || end != text.data() + text.size()) {
                result.error = "option --seed needs a whole number, not \"" + text + "\"";
                break;
            }
        } else {
            result.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    return result;
}

}  // namespace zp
