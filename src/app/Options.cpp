#include "app/Options.h"

#include "app/OptionTable.h"

namespace zp {
namespace {

const OptionRow* FindOption(const std::string& name) {
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionRow& row : OptionTable()) {
        if (wanted == row.name) return &row;
    }
    return nullptr;
}

std::string UsageLine(const OptionRow& row) {
    std::string head = std::string("  ") + row.name;
    if (*row.argument) head += std::string(" ") + row.argument;
    if (head.size() < 26) head.resize(26, ' ');
    else head += "  ";
    std::string line = head + row.help;
    if (const std::string range = OptionRange(row); !range.empty()) line += " [" + range + "]";
    return line + "\n";
}

}  // namespace

std::string UsageText() {
    std::string text = "usage: zpost [OPTION]...\n";
    for (OptionGroup group : {OptionGroup::Game, OptionGroup::Window, OptionGroup::Bot, OptionGroup::Tool}) {
        text += std::string(OptionGroupTitle(group)) + ":\n";
        for (const OptionRow& row : OptionTable()) {
            if (row.group == group) text += UsageLine(row);
        }
    }
    return text;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const OptionRow* row = FindOption(args[i]);
        if (!row) {
            result.error = "unknown option \"" + args[i] + "\"";
            break;
        }
        std::string value;
        if (*row->argument) {
            if (i + 1 >= args.size()) {
                result.error = "option " + args[i] + " needs a value";
                break;
            }
            value = args[++i];
        }
        result.error = ApplyOption(*row, value, o);
    }
    if (result.error.empty() && o.headless &&
        (!o.screenshotPath.empty() || o.fpsReport || o.stress > 0 || o.stressKinds || o.propsHeld || o.gles || o.windowWidth != 1280 ||
         o.windowHeight != 720)) {
        result.error = "--screenshot, --size, --fps-report, --stress and --props-held need the window, not --headless";
    }
    if (result.error.empty() && (o.botShop || o.botShopFocused) && o.botLevels == 0) {
        result.error = "--bot-shop and --bot-shop-focused go with --bot-levels";
    }
    if (result.error.empty() && (o.botSeconds > 0 || o.botLevels > 0) && (!o.headless || !o.scriptPath.empty())) {
        result.error = "--bot plays headless and instead of a script";
    }
    if (result.error.empty() && (o.botFrom > 0 || o.botFullHP || o.botBestRifle || o.botShootOnly) &&
        o.botLevels == 0) {
        result.error = "--bot-from, --bot-full-hp, --bot-best-rifle and --bot-shoot-only go with --bot-levels";
    }
    if (result.error.empty() && (o.botAimError > 0 || o.botReaction > 0) && o.botSeconds <= 0 && o.botLevels == 0) {
        result.error = "--bot-aim-error and --bot-reaction go with --bot or --bot-levels";
    }
    if (result.error.empty() && o.botFrom > o.botLevels && o.botLevels > 0) {
        result.error = "--bot-from must not come after the last level of --bot-levels";
    }
    return result;
}

}  // namespace zp
