// Cost of a battle step with 500 zombies of mixed kinds on the field, 20 of
// them aura carriers whose auras (speed, invincibility, invisibility) cover
// the zombies around them, against 500 ordinary zombies; per zombie and per
// step, and the heap allocations a step makes once the field has settled
// (the goal is none). One iteration is one frame of 0.02 s, which runs one
// physics step: the whole game scene, no window.
//
// The zombies stand in a grid over the street (speed 0: nobody walks into
// the post, so the field does not change under the measurement); the kinds
// still do their own work: the teleporters jump, the throwers throw their
// bombs at the player, the healers heal a hurt, the auras lend and take
// back their buffs as the carriers' contacts come and go, the badges and
// the attack bars follow their zombies. The navigation crowd is made large
// enough for all of them. The measurement starts after 15 s of play, when
// the teleporters have made their jumps.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/Options.h"
#include "data/ZombieConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/BenchGame.h"
#include "support/CountingAllocator.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/BuffZombie.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

constexpr int kZombies = 500;
constexpr int kAuras = 20;
constexpr int kColumns = 20;
constexpr float kStep = 0.02f;
constexpr float kSettle = 15.0f;  // game seconds before measuring

// The kinds of the mix besides the aura carriers: every model with a class
// of its own and the ordinary ones (model 12 splits only at its death).
constexpr int kMixedModels[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kAuraModels[] = {14, 15, 16};

int ModelOf(int i, bool mixed) {
    if (!mixed) return 1 + i % 4;
    // Aura carriers spread evenly over the grid.
    if (i % (kZombies / kAuras) == 0) return kAuraModels[(i / (kZombies / kAuras)) % 3];
    return kMixedModels[i % static_cast<int>(std::size(kMixedModels))];
}

// 500 zombies standing in 25 rows of 20 from z = 10 to 58.
void Populate(bool mixed) {
    auto& pools = ObjectPoolManager::Instance;
    for (int i = 0; i < kZombies; ++i) {
        const Vector3 at{-9.0f + 18.0f * static_cast<float>(i % kColumns) / (kColumns - 1), 0.0f,
                         10.0f + 2.0f * static_cast<float>(i / kColumns)};
        const int model = ModelOf(i, mixed);
        GameObject* object = pools->Take(ObjectPoolManager::ByIDGetName(model));
        if (!object) continue;
        object->position(at);
        object->localEulerAngles({0, 180, 0});
        if (auto* agent = object->GetComponent<NavMeshAgent>()) agent->Warp(at);
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(100 + model, model, 100000, 0.0f, 1, 1.0f, {model}), 1.0f, 1.0f);
    }
}

void BM_BattleStep(benchmark::State& state) {
    const bool mixed = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zpost-kinds-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::unique_ptr<Game> game = bench::StartGame(dir);
        if (!game) {
            state.SkipWithError("the game did not start");
            return;
        }
        Scene& scene = game->scene();
        // The battle panel, where the badges and attack bars are.
        UIManager::Instance->gameUI->SetActive(true);
        scene.Tick(kStep);
        Populate(mixed);
        for (int i = 0; i < static_cast<int>(kSettle / kStep); ++i) scene.Tick(kStep);

        long steps = 0;
        const long before = bench::Allocations();
        for (auto _ : state) {
            scene.Tick(kStep);
            ++steps;
        }
        const long allocations = bench::Allocations() - before;
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
        state.counters["per_zombie"] = benchmark::Counter(static_cast<double>(steps) * kZombies,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        int alive = 0, buffed = 0, carriers = 0;
        GameObject* container = ObjectPoolManager::Instance->gameObject();
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            auto* zombie = container->GetChild(i)->GetComponent<Zombie>();
            if (!zombie || !zombie->IsActiveAndEnabled() || zombie->IsDead()) continue;
            ++alive;
            if (zombie->buffSource) ++buffed;
            if (dynamic_cast<BuffZombie*>(zombie)) ++carriers;
        }
        state.counters["zombies"] = alive;
        state.counters["auras"] = carriers;
        state.counters["buffed"] = buffed;
        game->Stop();
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_BattleStep)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zp

BENCHMARK_MAIN();
