#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "platform/core/Log.h"

namespace zp::bench {

// A headless game on a fresh save in `dir`, its scene built and no battle
// begun; the log kept quiet so that it costs the measured steps nothing.
inline std::unique_ptr<Game> StartGame(const std::filesystem::path& dir) {
    Options options;
    options.headless = true;
    options.savePath = (dir / "bench.db").string();
    std::string error;
    auto game = Game::Start(options, "/proc/self/exe", error);
    if (!game) return nullptr;
    Log::SetStderr(false);
    Log::SetKeepLines(false);
    game->BuildScene();
    return game;
}

}  // namespace zp::bench
