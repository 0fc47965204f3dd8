#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/core/Run.h"

namespace zp {

class Scene;
class SaveStore;

// One run of the game: the run's state (GameRun), the save store, the tables
// and the scene, set up in the order start-up needs them. Shared by the
// headless driver and the window.
class Game {
public:
    ~Game();

    // Opens the save and loads and checks the tables. On failure returns
    // nothing and fills `error` with a message for the player.
    static std::unique_ptr<Game> Start(const Options& options, const std::string& executablePath,
                                       std::string& error);
    // Builds the scene; start-up runs here. Reporters attach before this.
    void BuildScene();
    // Set when start-up could not read the save (a read error, not an absent
    // value): the run must stop, and nothing has been written over the save.
    const std::optional<std::string>& StartUpError() const;

    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    SaveStore& store() { return *Run::Get().store(); }

    // Leaves the game through the normal disable steps. Idempotent.
    void Stop();

    static std::string FindResources(const std::string& executablePath);

private:
    Game() = default;
    std::unique_ptr<Scene> scene_;
};

}  // namespace zp
