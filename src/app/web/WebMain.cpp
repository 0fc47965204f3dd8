// The browser build's start: the page (web/page.js) has mounted the save
// folder from the browser's storage and holds the save's lock before it
// calls main with the player's language.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/web/BrowserSession.h"
#include "frontend/web/BrowserLoop.h"
#include "frontend/web/PageBridge.h"
#include "platform/core/Log.h"
#include "scene/ArtSwitch.h"

namespace {

// The page's files: the tables preloaded at /resources, the save in the
// folder kept in IndexedDB.
constexpr const char* kResources = "/resources";
constexpr const char* kSave = "/save/save.db";

std::unique_ptr<zp::Game> game;
std::unique_ptr<zp::BrowserSession> session;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    zp::ParsedOptions parsed = zp::ParseOptions(args);
    if (!parsed.error.empty()) {
        zp::page::Fail(parsed.error);
        return 2;
    }
    zp::Options options = parsed.options;
    options.resourcesDir = kResources;
    options.savePath = kSave;
    zp::Log::SetKeepLines(false);
    std::string error;
    zp::SetDrawsBodies(true);  // the page draws what the window draws, before any zombie is built
    game = zp::Game::Start(options, "", error);
    if (!game) {
        zp::page::Fail(error);
        return 2;
    }
    session = std::make_unique<zp::BrowserSession>(*game);
    // The page's frames run the game from here on; the objects stay.
    return zp::RunInBrowser(*session, options.stress);
}
