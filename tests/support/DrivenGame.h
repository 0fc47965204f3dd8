// The headless game of a test, started as the executable starts it: the
// options, the game, its driver writing to a stream, then the scene.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Options.h"

namespace zp::testing {

// Headless, on the save at `savePath`, with the source tree's tables.
inline Options HeadlessOptions(const std::string& savePath) {
    Options options;
    options.headless = true;
    options.savePath = savePath;
    options.resourcesDir = ZPOST_TEST_RESOURCES;
    return options;
}

// The game started from `options`, with a driver writing to `out` made
// before the scene is built. Stop ends it as the executable ends a run;
// without it the driver and the game simply go.
class DrivenGame {
public:
    DrivenGame(const Options& options, std::ostream& out) : game_(Game::Start(options, "", error)) {
        if (!game_) return;
        driver_.emplace(*game_, out);
        game_->BuildScene();
    }

    explicit operator bool() const { return game_ != nullptr; }
    Game& game() { return *game_; }
    Driver& driver() { return *driver_; }

    // Stops the game, then ends the driver: the output is whole after this.
    void Stop() {
        game_->Stop();
        driver_.reset();
    }

    std::string error;  // why the game did not start

private:
    std::unique_ptr<Game> game_;
    std::optional<Driver> driver_;
};

}  // namespace zp::testing
