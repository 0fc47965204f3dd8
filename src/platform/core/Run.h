#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zp {

// Collision layers by index: 0 is "Default", the run names the others.
inline constexpr int kMaxLayers = 32;

class Camera;
class Host;
class SaveStore;
class Scene;
struct LogLine;

// How a run begins. The defaults are a quiet development run: resources
// under ./resources, the random sequence a fresh process starts with, the
// process locale, no host app, the log on stderr, only the "Default" layer.
struct RunSettings {
    static constexpr std::uint64_t kDefaultSeed = 20261223u;

    std::filesystem::path resourceRoot = "resources";
    std::uint64_t seed = kDefaultSeed;
    std::string language;     // a locale name ("zh_CN.UTF-8", "en"); empty: the process locale
    Host* host = nullptr;     // not owned; nullptr: the development host
    bool logToStderr = true;
    std::function<void(const LogLine&)> logListener;
    // Collision layer names by index from 1 (0 is "Default"); the game gives its own.
    std::vector<std::string> layerNames;
    // Seconds of real time since the run began; empty: the wall clock.
    // Tests step their own.
    std::function<double()> realClock;
};

// The date and time the game reads (how long the player was away): the
// system clock, unless a run puts another source in its place.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

// Everything one run of the game shares outside the scene objects: the
// current scene and its main camera, the save store, the host app, the log
// hooks, the seed, the resources folder, the language and the collision
// layer names. There is one run per process; Reset begins a new one (the
// executable once at start-up, each test in its set-up). The game adds its
// own reset on top (GameRun), so both call the same code.
class Run {
public:
    static Run& Get();

    // Back to a fresh run with `settings`: the save store closed, no main
    // camera, the random sequence seeded, the log's memory sink emptied.
    // No scene may be alive.
    void Reset(RunSettings settings = {});

    const RunSettings& settings() const { return settings_; }

    // The save store the game writes to; owned by the run from UseStore on.
    SaveStore* store() const { return store_.get(); }
    void UseStore(std::unique_ptr<SaveStore> store);
    void CloseStore();

    // The scene most recently created and still alive (scenes register themselves).
    Scene* scene() const { return scene_; }
    void scene(Scene* value) { scene_ = value; }
    // The first camera enabled and not yet disabled.
    Camera* mainCamera() const { return mainCamera_; }
    void mainCamera(Camera* value) { mainCamera_ = value; }

    Host* host() const { return settings_.host; }
    void host(Host* value) { settings_.host = value; }
    bool logToStderr() const { return settings_.logToStderr; }
    void logToStderr(bool value) { settings_.logToStderr = value; }
    const std::function<void(const LogLine&)>& logListener() const { return settings_.logListener; }
    void logListener(std::function<void(const LogLine&)> value) { settings_.logListener = std::move(value); }
    const std::filesystem::path& resourceRoot() const { return settings_.resourceRoot; }
    void resourceRoot(std::filesystem::path value) { settings_.resourceRoot = std::move(value); }
    const std::string& language() const { return settings_.language; }
    void language(std::string value) { settings_.language = std::move(value); }
    const std::vector<std::string>& layerNames() const { return settings_.layerNames; }
    // Real seconds since the run began, whatever the time scale and frame
    // steps (the frame-rate display's clock).
    double realtimeSinceStartup() const;

    // The wall clock of the run: its source (the system clock when none is
    // set) moved by every AdvanceClock so far. Reset restores both.
    std::chrono::system_clock::time_point Now() const;
    void wallClock(WallClock source) { wallClock_ = std::move(source); }
    // Moves the clock by `by` (forward or back), as a player changing the
    // device's clock would; the sum saturates at a thousand years either way.
    void AdvanceClock(std::chrono::seconds by);
    std::chrono::seconds clockOffset() const { return clockOffset_; }

    // Index of a collision layer name ("" and "Default" are 0); -1 for a
    // name the run does not know.
    int LayerIndex(std::string_view name) const;

private:
    Run();
    ~Run();

    RunSettings settings_;
    std::unique_ptr<SaveStore> store_;
    Scene* scene_ = nullptr;
    Camera* mainCamera_ = nullptr;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    WallClock wallClock_;
    std::chrono::seconds clockOffset_{0};
};

}  // namespace zp
