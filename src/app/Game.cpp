#include "app/Game.h"

#include <filesystem>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TableRangeChecks.h"
#include "data/ZombieConfig.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "scene/GameSceneBuilder.h"
#include "scene/ZombieTemplates.h"

#ifndef ZPOST_SOURCE_RESOURCES
#define ZPOST_SOURCE_RESOURCES ""
#endif

namespace zp {

namespace fs = std::filesystem;

Game::~Game() {
    Stop();
    if (SaveStore::Instance() == store_.get()) SaveStore::SetInstance(nullptr);
}

std::string Game::FindResources(const std::string& executablePath) {
    std::error_code ec;
    if (!executablePath.empty()) {
        fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
        fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return ZPOST_SOURCE_RESOURCES;
}

std::unique_ptr<Game> Game::Start(const Options& options, const std::string& executablePath, std::string& error) {
    std::unique_ptr<Game> game(new Game());

    std::string savePath = options.savePath.empty() ? SaveStore::DefaultPath() : options.savePath;
    SaveStore::OpenResult opened = SaveStore::Open(savePath);
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    game->store_ = std::move(opened.store);
    SaveStore::SetInstance(game->store_.get());

    std::string resources = options.resourcesDir.empty() ? FindResources(executablePath) : options.resourcesDir;
    ResourceManager::SetRoot(resources);
    if (auto tableError = ResourceManager::LoadAll()) {
        error = *tableError;
        return nullptr;
    }
    // The pools take the models' templates from the scene, which the tables cannot see.
    if (auto missing = CheckZombieModels(ResourceManager::GetAllZombieConfig(), ZombieModelNumbers()); !missing.empty()) {
        error = missing.front();
        return nullptr;
    }

    Random::Seed(options.seed);
    GameData::SetLanguage(options.language);
    GameData::ResetForNewRun();
    return game;
}

void Game::BuildScene() {
    scene_ = std::make_unique<Scene>();
    BuildGameScene(*scene_);
}

const std::optional<std::string>& Game::StartUpError() const { return store_->ReadError(); }

void Game::Stop() {
    if (scene_) scene_->Shutdown();
}

}  // namespace zp
