// The whole game at scale: a battle started the way a player starts one
// (on a new save, with the first battle's aiming guide still up, so no wave
// of the level comes), moved onto the wide test field, with N zombies
// spawned through the wave director as a wave spawns them, the player's
// aiming rays every frame and 50 bullets in flight over the zombies' heads.
// Each iteration is one frame of 0.02 s, so one physics step.
//
// Reported per size: us_per_zombie (the median frame's time over the
// zombies on the field), walking (zombies whose agent moves), the shares of the
// frame's time that go to collision, navigation, animation and the game's
// own logic (measured in extra frames after the timed ones, with the
// runtime's cost meter on), and the heap allocations per frame (operator
// new, Bullet's and Detour's own allocators; the goal is none).
//
// BM_Battle puts every crowd on the same field (at 5,000 twenty times as
// dense as at 250); BM_BattleSameDensity sizes the field to the crowd, so
// that each count stands as densely as 1,000 do on the field of BM_Battle
// (the field is 0.22 times as wide and deep for 50, 2.24 times for 5,000)
// and only the number of zombies changes from one size to the next.
//
// BM_BattleWithProps is the same battle with every prop effect out in the
// crowd at once, their lives stretched past the run: a fence across the
// front rows, a power grid, a swamp, a freeze, a barrel's burning fuse and a
// black hole pulling in what comes near. Zombies die in it (the swamp and
// the grid hurt), coins fly and the pools take the dead back, so it also
// counts what dying and paying allocate.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Driver.h"
#include "app/Game.h"
#include "platform/core/CostMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Bullet.h"
#include "props/BlackHoleBullet.h"
#include "props/FenceBullet.h"
#include "props/FrozenBullte.h"
#include "props/Molotov.h"
#include "props/PowerGridBullet.h"
#include "props/PropManager.h"
#include "props/WetlandBullet.h"
#include "scene/TestField.h"
#include "support/AllAllocations.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace {

using zp::bench::AllAllocations;

constexpr float kStep = zp::Time::fixedDeltaTime;
constexpr int kBullets = 50;
constexpr float kBulletHeight = 5.0f;  // above the tallest zombie
constexpr float kBulletSpeed = 40.0f;
// The wave director holds a new zombie at its spawn point for 2 s.
constexpr int kSettleSteps = 130;
constexpr int kShareSteps = 40;
constexpr float kForever = 1.0e6f;  // an effect's life past any run

// The one copy of `name` the pool handed out last.
template <typename T>
T* Placed(const char* name) {
    zp::GameObject* container = zp::ObjectPoolManager::Instance->gameObject();
    for (std::size_t i = container->childCount(); i-- > 0;) {
        zp::GameObject* child = container->GetChild(i);
        if (child->name == name && child->activeSelf()) {
            if (T* part = child->GetComponent<T>()) return part;
        }
    }
    return nullptr;
}

// Every prop effect at once, across the near edge of the crowd, where the
// zombies walk through them towards the post.
void EveryProp() {
    auto& props = zp::PropManager::Instance;
    props->CreatePowerGridEffect({-30.0f, 0.0f, 62.0f});
    zp::GameObject* fence = props->CreateCylindricalBullet();
    fence->position({zp::PropManager::kRoadLineX, 0.0f, 58.0f});
    props->CreateMarshEffect({30.0f, 1.0f, 66.0f});
    props->CreateFrozenEffect({-60.0f, 1.0f, 70.0f});
    if (auto* frozen = Placed<zp::FrozenBullte>("effect_bingdongdan02")) frozen->frozenTime = kForever;
    props->CreateMolotovEffect({60.0f, 0.0f, 70.0f});
    props->CreateBlackBullet({0.0f, 1.0f, 75.0f});
    // Lives are read when each is enabled: the creators enabled them, so
    // each goes off and on again with its long life.
    for (const char* name : {"effect_heidongdan", "effect_zhaoze_Bullte", "barrel_01", "effect_dianwang", "zhanlan 1"}) {
        auto* part = Placed<zp::Component>(name);
        if (!part) continue;
        zp::GameObject* object = part->gameObject();
        object->SetActive(false);
        if (auto* h = object->GetComponent<zp::BlackHoleBullet>()) h->duration = kForever;
        if (auto* w = object->GetComponent<zp::WetlandBullet>()) w->duraction = kForever;
        if (auto* m = object->GetComponent<zp::Molotov>()) m->waitTime = kForever;
        if (auto* g = object->GetComponent<zp::PowerGridBullet>()) g->duarution = kForever;
        if (auto* f = object->GetComponent<zp::FenceBullet>()) f->duraction = kForever;
        object->SetActive(true);
    }
}

class Battle {
public:
    // `scale` sizes the test field (see scene/TestField.h).
    Battle(int count, bool props, float scale) {
        zp::Log::SetStderr(false);
        folder_ = std::filesystem::temp_directory_path() /
                  ("zpost-battle-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        zp::Options options;
        options.savePath = (folder_ / "save.db").string();
        options.language = "en";
        std::string error;
        game_ = zp::Game::Start(options, "", error);
        if (!game_) {
            zp::Log::Error("{0}", error);
            return;
        }
        driver_ = std::make_unique<zp::Driver>(*game_, log_);
        game_->BuildScene();
        bool quit = false;
        driver_->Execute("click UIButtons/startGame", quit, error);
        driver_->Execute("frames 2", quit, error);
        zp::BuildTestField(game_->scene(), scale);
        Spawn(count, zp::TestFieldSpawnArea(scale));
        if (props) EveryProp();
        for (int i = 0; i < kSettleSteps; ++i) Step(i);
    }

    ~Battle() {
        driver_.reset();
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    bool ok() const { return game_ != nullptr; }

    // One frame of one physics step; bullets that retired fly again.
    void Step(int frame) {
        // During the settling frames the bullets set off one by one, so that
        // they do not all retire in the same step.
        const int flying = std::min(kBullets, frame + 1);
        for (int i = 0; i < flying; ++i) {
            if (!bullets_[static_cast<std::size_t>(i)]) Launch(i);
        }
        game_->scene().Tick(kStep);
    }

    std::size_t colliders() const { return zp::PhysicsWorld::For(game_->scene()).colliderCount(); }

    std::size_t zombies() const { return zp::MonsterManager::Instance->zombies.size(); }

    int caughtByHole() const {
        auto* hole = Placed<zp::BlackHoleBullet>("effect_heidongdan");
        return hole ? static_cast<int>(hole->zombies.size()) : 0;
    }
    int heldByFence() const {
        auto* fence = Placed<zp::FenceBullet>("zhanlan 1");
        return fence ? static_cast<int>(fence->zombies.size()) : 0;
    }

    int walking() const {
        int n = 0;
        for (zp::Zombie* zombie : zp::MonsterManager::Instance->zombies) {
            zp::NavMeshAgent* agent = zombie->agent.Get();
            if (agent && agent->velocity().Magnitude() > 0.1f) ++n;
        }
        return n;
    }

private:
    void Spawn(int count, const zp::Rect area) {
        auto& director = zp::MonsterManager::Instance;
        // A grid of cells with the field's proportions, one zombie in each.
        const float aspect = area.width / area.height;
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * aspect))));
        const int rows = (count + columns - 1) / columns;
        const float cellX = area.width / static_cast<float>(columns);
        const float cellZ = area.height / static_cast<float>(rows);
        for (int i = 0; i < count; ++i) {
            const zp::Rect cell{area.x + cellX * static_cast<float>(i % columns),
                                area.y + cellZ * static_cast<float>(i / columns), cellX * 0.8f, cellZ * 0.8f};
            if (zp::Zombie* zombie = director->CreateZombie(cell, 1)) director->zombies.Add(zombie);
        }
    }

    void Launch(int i) {
        zp::GameObject* object = zp::ObjectPoolManager::Instance->GetBulletEntity();
        if (!object) return;
        auto* bullet = object->GetComponent<zp::Bullet>();
        auto* body = object->GetComponent<zp::PhysicsBody>();
        if (!bullet || !body) return;
        const float x = -95.0f + 190.0f * static_cast<float>(i) / static_cast<float>(kBullets - 1);
        object->position({x, kBulletHeight, 60.0f + static_cast<float>(i % 5) * 8.0f});
        object->rotation(zp::Quaternion::LookRotation({0, 0, 1}));
        bullet->attack = 1;
        bullet->Show();
        body->velocity = object->forward() * kBulletSpeed;
        bullets_[static_cast<std::size_t>(i)] = zp::Ref<zp::GameObject>(object);
    }

    std::filesystem::path folder_;
    std::ostringstream log_;
    std::unique_ptr<zp::Game> game_;
    std::unique_ptr<zp::Driver> driver_;
    // Each slot's bullet while it flies: a bullet back in the pool is inactive.
    struct Flying {
        zp::Ref<zp::GameObject> object;
        explicit operator bool() const { return object && object->activeInHierarchy(); }
        Flying& operator=(zp::Ref<zp::GameObject> o) {
            object = std::move(o);
            return *this;
        }
    };
    std::array<Flying, kBullets> bullets_;
};

enum class Field { Fixed, SameDensity };

void RunBattle(benchmark::State& state, bool props, Field field) {
    const int count = static_cast<int>(state.range(0));
    const float scale = field == Field::Fixed ? 1.0f : zp::TestFieldScaleFor(count);
    Battle battle(count, props, scale);
    if (!battle.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    int frame = kSettleSteps;
    std::vector<double> stepSeconds;
    stepSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
    const long allocationsBefore = AllAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        battle.Step(frame++);
        stepSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const long allocations = AllAllocations() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    const auto zombies = static_cast<double>(battle.zombies());
    // The median frame: the machine is shared, and a frame slowed by someone
    // else's work says nothing about the game.
    std::sort(stepSeconds.begin(), stepSeconds.end());
    const double median = stepSeconds[stepSeconds.size() / 2];

    state.counters["zombies"] = zombies;
    state.counters["walking"] = battle.walking();
    state.counters["colliders"] = static_cast<double>(battle.colliders());
    state.counters["us_per_zombie"] = median / zombies * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / frames;
    if (props) {
        state.counters["caught_by_hole"] = battle.caughtByHole();
        state.counters["held_by_fence"] = battle.heldByFence();
    }

    zp::CostMeter::Start();
    for (int i = 0; i < kShareSteps; ++i) battle.Step(frame++);
    zp::CostMeter::Stop();
    double total = 0;
    for (std::size_t k = 0; k < zp::CostMeter::kKinds; ++k) total += zp::CostMeter::Seconds(static_cast<zp::CostMeter::Kind>(k));
    auto share = [&](zp::CostMeter::Kind kind) { return total > 0 ? 100.0 * zp::CostMeter::Seconds(kind) / total : 0.0; };
    state.counters["collision_%"] = share(zp::CostMeter::Collision);
    state.counters["navigation_%"] = share(zp::CostMeter::Navigation);
    state.counters["animation_%"] = share(zp::CostMeter::Animation);
    state.counters["game_%"] = share(zp::CostMeter::Game);
}
void BM_Battle(benchmark::State& state) { RunBattle(state, false, Field::Fixed); }
void BM_BattleSameDensity(benchmark::State& state) { RunBattle(state, false, Field::SameDensity); }
void BM_BattleWithProps(benchmark::State& state) { RunBattle(state, true, Field::Fixed); }

BENCHMARK(BM_Battle)->Arg(50)->Arg(250)->Arg(1000)->Arg(5000)->ArgName("zombies")->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleSameDensity)->Arg(50)->Arg(250)->Arg(1000)->Arg(5000)->ArgName("zombies")->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleWithProps)->Arg(250)->Arg(1000)->Arg(5000)->ArgName("zombies")->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
