/*
 * Reads the command line and plays the game in the window, or headless under a bot or a script.
 * The headless path starts the game, puts a Driver around it, builds the scene, plays and then
 * stops the game, in that order. Failures end with exit code 2 or the code of the bot or script
 * run, and their message goes to the error stream, apart from the output the driver and bot write.
 */
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/Driver.h"
#include "app/FontGlyphs.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/WindowSession.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    // Skips the program name, which the game gets separately as argv[0].
    std::vector<std::string> args(argv + 1, argv + argc);
    zp::ParsedOptions parsed = zp::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "zpost: " << parsed.error << "\n(zpost --help lists the options)\n";
        return 2;
    }
    const zp::Options& options = parsed.options;
    // The log's memory sink serves tests; a game that plays for hours keeps no lines.
    zp::Log::SetKeepLines(false);
    if (options.help) {
        std::cout << zp::UsageText();
        return 0;
    }
    if (!options.fontGlyphsPath.empty()) return zp::PrintFontGlyphs(options.fontGlyphsPath, std::cout, std::cerr);
    // Declared outside the branch because script may point at it until the run ends.
    std::ifstream file;
    std::istream* script = nullptr;
    if (options.scriptPath == "-") {
        script = &std::cin;
    } else if (!options.scriptPath.empty()) {
        file.open(options.scriptPath);
        if (!file) {
            std::cerr << "zpost: cannot read the script " << options.scriptPath << "\n";
            return 2;
        }
        script = &file;
    }

    // The window path takes over here with the script still unread; everything below is headless.
    if (!options.headless) return zp::PlayInWindow(options, argv[0], script);

    std::string error;
    std::unique_ptr<zp::Game> game = zp::Game::Start(options, argv[0], error);
    if (!game) {
        std::cerr << "zpost: " << error << "\n";
        return 2;
    }
    int code = 0;
    {
        zp::Driver driver(*game, std::cout);
        // The bot's runs are checked against the file: start-up's writes too.
        const bool bot = options.botSeconds > 0 || options.botLevels > 0;
        if (bot) driver.ReportSavedValues(true);
        game->BuildScene();
        game->ShowFrameRate(options.showFps);
        // A start-up error skips both bot and script but still passes through Stop below.
        if (const auto& readError = game->StartUpError()) {
            // Nothing was written over the save; leave before anything could be.
            error = *readError;
            code = 2;
        } else if (bot) {
            // The bot goes before the script: when both are given, the script is opened but not
            // run.
            zp::Bot player(*game, driver, std::cout);
            zp::Bot::Plan plan{options.botSeconds, options.botLevels};
            // Focused shopping implies shopping, so either option turns it on.
            plan.shop = options.botShop || options.botShopFocused;
            plan.shopFocused = options.botShopFocused;
            plan.fromLevel = options.botFrom;
            plan.fullHP = options.botFullHP;
            plan.bestRifle = options.botBestRifle;
            plan.shootOnly = options.botShootOnly;
            plan.skill.aimError = static_cast<float>(options.botAimError);
            // Converts the reaction time to frames at 60 a second and then to whole decision
            // steps: 0.5 is 30 frames, divided by kDecisionFrames and rounded to the nearest. Less
            // than half a step becomes 0.
            plan.skill.reactionLooks = static_cast<int>(std::lround(options.botReaction * 60.0 / zp::Bot::kDecisionFrames));
            plan.skill.seed = options.seed;
            code = player.Run(plan, error);
        } else if (script) {
            code = driver.Run(*script, error);
        }
        // Leave through the normal disable steps while the reporters still listen.
        game->Stop();
    }
    if (code != 0) std::cerr << "zpost: " << error << "\n";
    return code;
}
