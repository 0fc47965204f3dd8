/*
 * Sets up and takes down one run of the game. Start resets the run's state, opens the save, hands
 * the store to Run, then loads and checks the tables, and gives up at the first step that fails.
 * The scene comes apart from that, in BuildScene, so its pointer is null until then and the
 * functions that use it test it first. The store belongs to Run, not to Game, and the destructor
 * closes it there.
 */
#include "app/Game.h"

#include <filesystem>

#include "app/GameRun.h"
#include "data/BattleTally.h"
#include "data/ResourceManager.h"
#include "data/TableRangeChecks.h"
#include "data/ZombieConfig.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "presentation/ShowFPS.h"
#include "scene/GameSceneBuilder.h"
#include "scene/ZombieTemplates.h"

#ifndef ZPOST_SOURCE_RESOURCES
#define ZPOST_SOURCE_RESOURCES ""
#endif

namespace zp {

namespace fs = std::filesystem;

Game::~Game() {
    // The store closes last, so whatever runs while the scene shuts down and is destroyed can
    // still reach it.
    Stop();
    scene_.reset();
    Run::Get().CloseStore();
}

std::string Game::FindResources(const std::string& executablePath) {
    std::error_code ec;
    if (!executablePath.empty()) {
        fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
        fs::path beside = exe.parent_path() / "resources";
        // With an error_code, a path that cannot be examined counts as no directory instead of
        // throwing, and the build's own path below is used.
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return ZPOST_SOURCE_RESOURCES;
}

std::unique_ptr<Game> Game::Start(const Options& options, const std::string& executablePath, std::string& error) {
    RunSettings settings;
    settings.resourceRoot = options.resourcesDir.empty() ? FindResources(executablePath) : options.resourcesDir;
    settings.seed = options.seed;
    settings.language = options.language;
    // Has to precede the store and the tables: it clears ResourceManager, so a later call would
    // throw away what LoadAll read.
    ResetGameRun(std::move(settings));

    std::string savePath = options.savePath.empty() ? SaveStore::DefaultPath() : options.savePath;
    SaveStore::OpenResult opened = SaveStore::Open(savePath);
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    Run::Get().UseStore(std::move(opened.store));

    if (auto tableError = ResourceManager::LoadAll()) {
        error = *tableError;
        return nullptr;
    }
    // The pools take the models' templates from the scene, which the tables cannot see.
    if (auto missing = CheckZombieModels(ResourceManager::GetAllZombieConfig(), ZombieModelNumbers()); !missing.empty()) {
        error = missing.front();
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<Game>(new Game());
}

void Game::BuildScene() {
    scene_ = std::make_unique<Scene>();
    BuildGameScene(*scene_);
}

const std::optional<std::string>& Game::StartUpError() const { return Run::Get().store()->ReadError(); }

void Game::ShowFrameRate(bool on) {
    if (ShowFPS* display = scene_ ? scene_->FindObjectOfType<ShowFPS>() : nullptr) display->SetEnabled(on);
}

bool Game::ToggleFrameRate() {
    ShowFPS* display = scene_ ? scene_->FindObjectOfType<ShowFPS>() : nullptr;
    // False therefore means either that the display is now off or that there is none.
    if (!display) return false;
    display->SetEnabled(!display->enabled());
    return display->enabled();
}

void Game::Stop() {
    // Leaving the game in a battle ends it: its statistics are kept.
    if (BattleTally* tally = BattleTally::Instance; scene_ && tally && tally->Running()) tally->Leave();
    if (scene_) scene_->Shutdown();
}

}  // namespace zp
