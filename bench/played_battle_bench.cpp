// A battle as it is played: the street of level 5 with its own waves coming
// through the wave director, N more zombies walking in from the far end of
// the road (kept at about N: each one that dies is replaced at the far end), the aim of the
// bot and the driver (a look every other frame, the finger dragging the
// crosshair onto the nearest head and holding the rifle's trigger), so
// zombies are hit in the head and the body, show their bars, die, pay coins
// that fly to the counter, and the ones that get through reach the post
// (whose hit points are refilled after every step, as in the level runs, so
// the battle goes on). Every few seconds a prop is put down in front of the
// crowd, each of the six in turn, with its own life.
//
// Each iteration is one frame of one physics step (0.02 s), the look and
// the finger's line included. Reported per size: us_per_zombie (the median
// frame over the zombies on the field), kills and the zombies that reached the post during the
// timed frames, heap allocations per step inside the game's frames, and
// the shares of the cost meter (collision, navigation, animation, game) over
// extra frames after the timed ones.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AimView.h"
#include "app/Aimer.h"
#include "app/BotSetup.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "app/StressField.h"
#include "data/GameData.h"
#include "data/BattleTally.h"
#include "flow/UIManager.h"
#include "platform/core/CostMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/hostbridge/Host.h"
#include "platform/physics/PhysicsWorld.h"
#include "props/PropManager.h"
#include "support/AllAllocations.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"

namespace {

using zp::bench::AllAllocations;

class QuietPhone : public zp::Host {
public:
    zp::HostPlatform platform() const override { return zp::HostPlatform::Android; }
    void Call(std::string_view, std::span<const std::string_view>) override {}
};

constexpr float kStep = zp::Time::fixedDeltaTime;
constexpr int kLevel = 5;
constexpr int kWarmSteps = 750;   // 15 s: the first of the crowd at the post
constexpr int kShareSteps = 100;
constexpr int kPropEverySteps = 200;  // a prop every 4 s
constexpr int kTopUpEverySteps = 10;
const zp::Rect kFarEnd{-8.0f, 46.0f, 16.0f, 8.0f};  // where replacements walk in from

class PlayedBattle {
public:
    explicit PlayedBattle(int extra) : extra_(extra) {
        zp::Log::SetStderr(false);
        folder_ = std::filesystem::temp_directory_path() /
                  ("zpost-played-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        zp::Options options;
        options.headless = true;
        options.savePath = (folder_ / "save.db").string();
        options.language = "en";
        std::string error;
        game_ = zp::Game::Start(options, "", error);
        if (!game_) return;
        driver_ = std::make_unique<zp::Driver>(*game_, log_);
        driver_->Detach();
        zp::Host::Set(&phone_);
        zp::Log::SetKeepLines(false);
        game_->BuildScene();
        // A player past the guides, as the seeded saves of the recorded runs.
        zp::GameData::playerInfo.guidance = zp::Guidance(true, true, true, true, true, true);
        zp::StartBotAtLevel(kLevel);
        Run("click UIButtons/startGame");
        game_->scene().CreateObject("BotHealer")->AddComponent<zp::BotHealer>();
        zp::StressField::Spawn(extra_);  // rows over the far half of the road
        zp::Scene& scene = game_->scene();
        begin_ = scene.frameBegin.Connect([this] { atFrameBegin_ = AllAllocations(); });
        end_ = scene.frameEnd.Connect([this] { frameAllocations_ += AllAllocations() - atFrameBegin_; });
        for (int i = 0; i < kWarmSteps; ++i) Step();
    }

    ~PlayedBattle() {
        begin_.Disconnect();
        end_.Disconnect();
        zp::Host::Set(nullptr);
        driver_.reset();
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    bool ok() const { return game_ != nullptr && zp::MonsterManager::Instance; }

    // One frame of one physics step, with a look of the aim every other frame.
    void Step() {
        ++step_;
        if (step_ % 2 == 0 && zp::AimView::FromScene(game_->scene(), view_)) {
            if (const std::string line = aimer_.Next(view_); !line.empty()) Run(line);
        }
        if (step_ % kPropEverySteps == 0) PutDownProp();
        if (step_ % kTopUpEverySteps == 0) TopUp();
        game_->scene().Tick(kStep);
    }

    std::size_t zombies() const { return zp::MonsterManager::Instance->zombies.size(); }
    long frameAllocations() const { return frameAllocations_; }
    int kills() const { return zp::BattleTally::Instance ? zp::BattleTally::Instance->kills : 0; }
    int deaths() const { return zp::MonsterManager::Instance->deathZombieCount; }

private:
    void Run(const std::string& line) {
        bool quit = false;
        std::string error;
        if (!driver_->Execute(line, quit, error)) zp::Log::Error("{0}: {1}", line, error);
    }

    // One more at the far end for each of the N that died.
    void TopUp() {
        auto& director = zp::MonsterManager::Instance;
        const int died = director->deathZombieCount - replaced_;
        for (int i = 0; i < died; ++i) {
            if (zp::Zombie* zombie = director->CreateZombie(kFarEnd, 1)) director->zombies.Add(zombie);
        }
        replaced_ += died;
    }

    // In front of the crowd's nearest zombie, the six props in turn.
    void PutDownProp() {
        float nearest = 1e9f, x = 0.0f;
        for (zp::Zombie* zombie : zp::MonsterManager::Instance->zombies) {
            const zp::Vector3 p = zombie->gameObject()->position();
            if (zombie->CurHP() > 0 && p.z < nearest) {
                nearest = p.z;
                x = p.x;
            }
        }
        if (nearest > 1e8f) return;
        const zp::Vector3 at{x, 0.0f, std::max(nearest - 1.0f, 6.0f)};
        auto& props = zp::PropManager::Instance;
        switch (prop_++ % 6) {
            case 0: props->CreateMolotovEffect(at); break;
            case 1: props->CreateFrozenEffect(at); break;
            case 2: props->CreateMarshEffect(at); break;
            case 3: props->CreatePowerGridEffect(at); break;
            case 4: props->CreateBlackBullet(at); break;
            case 5: props->CreateCylindricalBullet()->position({zp::PropManager::kRoadLineX, 0.0f, at.z}); break;
        }
    }

    int extra_;
    int replaced_ = 0;
    std::filesystem::path folder_;
    std::ostringstream log_;
    QuietPhone phone_;
    std::unique_ptr<zp::Game> game_;
    std::unique_ptr<zp::Driver> driver_;
    zp::Aimer aimer_;
    zp::AimView view_;
    zp::Connection begin_, end_;
    long atFrameBegin_ = 0, frameAllocations_ = 0;
    long step_ = 0;
    int prop_ = 0;
};

void BM_PlayedBattle(benchmark::State& state) {
    PlayedBattle battle(static_cast<int>(state.range(0)));
    if (!battle.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<double> stepSeconds;
    stepSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
    double zombies = 0;
    const long allocationsBefore = battle.frameAllocations();
    const int killsBefore = battle.kills(), deathsBefore = battle.deaths();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        battle.Step();
        stepSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        zombies += static_cast<double>(battle.zombies());
    }
    const auto frames = static_cast<double>(state.iterations());
    std::sort(stepSeconds.begin(), stepSeconds.end());
    const double median = stepSeconds[stepSeconds.size() / 2];
    state.counters["zombies"] = zombies / frames;  // on the field, on average
    state.counters["us_per_zombie"] = median / (zombies / frames) * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(battle.frameAllocations() - allocationsBefore) / frames;
    state.counters["kills"] = battle.kills() - killsBefore;
    state.counters["post_hits"] = (battle.deaths() - deathsBefore) - (battle.kills() - killsBefore);

    zp::CostMeter::Start();
    for (int i = 0; i < kShareSteps; ++i) battle.Step();
    zp::CostMeter::Stop();
    double total = 0;
    for (std::size_t k = 0; k < zp::CostMeter::kKinds; ++k) total += zp::CostMeter::Seconds(static_cast<zp::CostMeter::Kind>(k));
    auto share = [&](zp::CostMeter::Kind kind) { return total > 0 ? 100.0 * zp::CostMeter::Seconds(kind) / total : 0.0; };
    state.counters["collision_%"] = share(zp::CostMeter::Collision);
    state.counters["navigation_%"] = share(zp::CostMeter::Navigation);
    state.counters["animation_%"] = share(zp::CostMeter::Animation);
    state.counters["game_%"] = share(zp::CostMeter::Game);
}

BENCHMARK(BM_PlayedBattle)->Arg(50)->Arg(250)->Arg(1000)->ArgName("zombies")->Iterations(500)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
