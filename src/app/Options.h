#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zp {

// Command line of the zpost executable.
struct Options {
    bool headless = false;
    std::string savePath;       // empty: the default save location
    std::string resourcesDir;   // empty: found next to the executable or in the source tree
    std::uint64_t seed = 1;
    std::string language;       // empty: the process locale
    std::string scriptPath;     // "-" for standard input; empty: no script
    bool help = false;
    bool showFps = false;       // the frame-rate display on from the start
    // Not a game: print the glyph records of this bitmap-font description and leave.
    std::string fontGlyphsPath;

    // The window only.
    std::string screenshotPath;  // play the script, write its last frame here, leave
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fpsReport = false;      // print frame-time figures at the end
    int stress = 0;              // for measuring: start a battle with this many extra zombies
    bool stressKinds = false;    // for pictures: start a battle with one zombie of every kind
    bool gles = false;           // hidden: draw through OpenGL ES 3.0, the browser's renderer

    // Headless only, not in the usage: a bot plays for this many real
    // seconds instead of a script (the soak and the kill test).
    double botSeconds = 0;
    // Headless only: the bot plays to win from the saved level until it has
    // passed this level (0: not used); a level that never ends is a failure.
    int botLevels = 0;
    // Headless only, with --bot-levels: after every battle the bot goes to
    // the start screen and upgrades the cheapest affordable of its weapons
    // through the weapon screen's buttons, as long as coins last.
    bool botShop = false;
    // --bot-shop-focused: the same, but it upgrades the weapon it fires
    // (the rifle) and saves for it; the others once it is at its top level.
    bool botShopFocused = false;
    // With --bot-levels: set the saved level to this one first (0: as saved).
    int botFrom = 0;
    // Bot helps that isolate the zombies' side of a level run: the player's
    // hit points refilled at every look, the table's strongest rifle at its
    // top level in the rifle slot, and no props used (only shooting).
    bool botFullHP = false;
    bool botBestRifle = false;
    bool botShootOnly = false;
    // The bot's skill, for balance runs (with --bot or --bot-levels): the
    // spread of its aim around a head in screen pixels (a normal error on
    // each axis, drawn again now and then) and its reaction time before it
    // goes for a new target, in seconds. 0 and 0: the perfect bot.
    double botAimError = 0;
    double botReaction = 0;
};

struct ParsedOptions {
    Options options;
    std::string error;  // non-empty when the command line is bad
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zp
