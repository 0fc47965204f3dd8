// Cost of a battle step with 200 zombies on the field while every prop
// effect is active at once (a fence holding the front row, a swamp draining
// the zombies in it, a power grid before them, a freeze holding the middle,
// a burning barrel fuse, and a black hole turning the back rows about
// itself), against the same 200 zombies with no prop out; and the heap
// allocations a step makes once the field has settled (the goal is none).
// One iteration is one frame of 0.02 s, which runs one physics step: the
// whole game scene, no window.
//
// The zombies stand in a grid (nobody walks into the post or out of the
// effects, so the field does not change under the measurement); the
// effects' lives are stretched past the run and the black hole only turns
// its catch (no pull inwards, so its catch stays). The measurement starts
// after 10 s of play, when the catches are made and the swamp's drains over.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/Options.h"
#include "data/ZombieConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "props/BlackHoleBullet.h"
#include "props/FenceBullet.h"
#include "props/FrozenBullte.h"
#include "props/Molotov.h"
#include "props/PowerGridBullet.h"
#include "props/PropManager.h"
#include "props/WetlandBullet.h"
#include "support/BenchGame.h"
#include "support/CountingAllocator.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

constexpr int kZombies = 200;
constexpr float kStep = 0.02f;
constexpr float kSettle = 10.0f;   // game seconds before measuring
constexpr float kForever = 1.0e6f;  // an effect's life past any run

// 200 zombies standing in 20 rows of 10 from z = 14 to 52.
void Populate(Scene& scene) {
    auto& pools = ObjectPoolManager::Instance;
    for (int i = 0; i < kZombies; ++i) {
        const Vector3 at{-8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f, 0.0f,
                         14.0f + 2.0f * static_cast<float>(i / 10)};
        GameObject* object = pools->Take(ObjectPoolManager::ByIDGetName(1 + i % 4));
        object->position(at);
        object->localEulerAngles({0, 180, 0});
        if (auto* agent = object->GetComponent<NavMeshAgent>()) agent->Warp(at);
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(101, 1, 1000, 1.5f, 1, 1.0f, {1}), 1.0f, 1.0f);
    }
    (void)scene;
}

// The one copy of `name` the pool just handed out.
template <typename T>
T* Placed(const char* name) {
    GameObject* container = ObjectPoolManager::Instance->gameObject();
    for (std::size_t i = container->childCount(); i-- > 0;) {
        GameObject* child = container->GetChild(i);
        if (child->name == name && child->activeSelf()) return child->GetComponent<T>();
    }
    return nullptr;
}

void EveryProp() {
    auto& props = PropManager::Instance;
    props->CreatePowerGridEffect({PropManager::kRoadLineX, 0, 10});
    GameObject* fence = props->CreateCylindricalBullet();
    fence->position({PropManager::kRoadLineX, 0, 14});
    props->CreateMarshEffect({0, 1, 21});
    props->CreateFrozenEffect({0, 1, 28});
    Placed<FrozenBullte>("effect_bingdongdan02")->frozenTime = kForever;
    props->CreateMolotovEffect({7, 0, 30});
    props->CreateBlackBullet({0, 1, 47});
    Placed<BlackHoleBullet>("effect_heidongdan")->insideTrackSpeed = 0.0f;
    // Lives are read when each is enabled: the creators enable them, so the
    // long lives go in as the routines' waits are restarted below.
    for (const char* name : {"effect_heidongdan", "effect_zhaoze_Bullte", "barrel_01", "effect_dianwang", "zhanlan 1"}) {
        GameObject* object = Placed<Component>(name)->gameObject();
        object->SetActive(false);
        if (auto* h = object->GetComponent<BlackHoleBullet>()) h->duration = kForever;
        if (auto* w = object->GetComponent<WetlandBullet>()) w->duraction = kForever;
        if (auto* m = object->GetComponent<Molotov>()) m->waitTime = kForever;
        if (auto* g = object->GetComponent<PowerGridBullet>()) g->duarution = kForever;
        if (auto* f = object->GetComponent<FenceBullet>()) f->duraction = kForever;
        object->SetActive(true);
    }
}

void BM_BattleStep(benchmark::State& state) {
    const bool props = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zpost-prop-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::unique_ptr<Game> game = bench::StartGame(dir);
        if (!game) {
            state.SkipWithError("the game did not start");
            return;
        }
        Scene& scene = game->scene();
        scene.Tick(kStep);
        Populate(scene);
        if (props) EveryProp();
        for (int i = 0; i < static_cast<int>(kSettle / kStep); ++i) scene.Tick(kStep);

        long steps = 0;
        const long before = bench::Allocations();
        for (auto _ : state) {
            scene.Tick(kStep);
            ++steps;
        }
        const long allocations = bench::Allocations() - before;
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
        int alive = 0, held = 0;
        GameObject* container = ObjectPoolManager::Instance->gameObject();
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            auto* zombie = container->GetChild(i)->GetComponent<Zombie>();
            if (zombie && zombie->IsActiveAndEnabled() && !zombie->IsDead()) ++alive;
        }
        if (auto* fence = Placed<FenceBullet>("zhanlan 1")) held = static_cast<int>(fence->zombies.size());
        state.counters["zombies"] = alive;
        state.counters["held_by_fence"] = held;
        if (auto* hole = Placed<BlackHoleBullet>("effect_heidongdan")) {
            state.counters["caught_by_hole"] = static_cast<double>(hole->zombies.size());
        }
        game->Stop();
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_BattleStep)->Arg(0)->Arg(1)->ArgName("props")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zp

BENCHMARK_MAIN();
