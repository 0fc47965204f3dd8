// Cost of the zombies' navigation: building a battlefield's mesh at start-up,
// and one crowd update of 50 or 200 zombies walking from the spawn areas to
// the line of destination points in front of the post, for each avoidance
// mode; with the heap allocations a step makes once the crowd walks (the
// goal is none).
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/CountingAllocator.h"

namespace {

void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    zp::bench::CountAllocation();
    return std::malloc(size);
}
void DetourFree(void* p) { std::free(p); }

// Detour allocates through its own hook, not operator new: count both.
const bool gDetourCounted = [] {
    dtAllocSetCustom(CountedDetourAlloc, DetourFree);
    return true;
}();

}  // namespace


namespace {

using zp::NavBox;
using zp::Vector3;

// A battlefield of 100 x 100 with a few crates and barriers on it.
zp::NavMeshGeometry Battlefield() {
    zp::NavMeshGeometry geometry;
    geometry.walkable = {NavBox{{0, -0.5f, 0}, {100, 1, 100}}};
    geometry.obstacles = {
        NavBox{{-20, 1, 10}, {6, 2, 2}},  NavBox{{15, 1, 5}, {4, 2, 4}, 30}, NavBox{{0, 1, -10}, {10, 2, 1.5f}},
        NavBox{{-30, 1, -20}, {3, 2, 3}}, NavBox{{30, 1, -25}, {5, 2, 2}, -20},
    };
    return geometry;
}

void BM_BuildBattlefield(benchmark::State& state) {
    zp::Log::SetStderr(false);
    zp::Scene scene;
    zp::NavMeshSurface* surface = nullptr;
    scene.Build([&] {
        surface = scene.CreateObject("Battlefield")->AddComponent<zp::NavMeshSurface>();
        surface->geometry = Battlefield();
    });
    for (auto _ : state) benchmark::DoNotOptimize(surface->Build());
    state.counters["polygons"] = surface->polygonCount();
}
BENCHMARK(BM_BuildBattlefield)->Unit(benchmark::kMillisecond);

// Zombies spread over three spawn areas at the far end, each sent to the
// nearest of five destination points 80 units away; 2,000 steps (40 s)
// end before the first arrives.
class Crowd {
public:
    Crowd(int count, zp::NavAvoidance avoidance) {
        zp::Log::SetStderr(false);
        scene.Build([&] {
            auto* surface = scene.CreateObject("Battlefield")->AddComponent<zp::NavMeshSurface>();
            surface->geometry = Battlefield();
        });
        const Vector3 destinations[] = {{-12, 0, -42}, {-6, 0, -42}, {0, 0, -42}, {6, 0, -42}, {12, 0, -42}};
        for (int i = 0; i < count; ++i) {
            // Spawn areas at x -35, 0, +35, each 20 x 8, rows 1 unit apart.
            const float areaX = -35.0f + 35.0f * static_cast<float>(i % 3);
            const int slot = i / 3;
            Vector3 at{areaX - 9.5f + static_cast<float>(slot % 20), -1, 38.0f + static_cast<float>(slot / 20)};
            zp::GameObject* zombie = scene.CreateObject("Zombie");
            zombie->position(at);
            auto* agent = zombie->AddComponent<zp::NavMeshAgent>();
            agent->avoidance(avoidance);
            agent->speed(1.0f + 0.05f * static_cast<float>(i % 12));
            const Vector3* nearest = &destinations[0];
            for (const Vector3& d : destinations) {
                if (Vector3::Distance(d, at) < Vector3::Distance(*nearest, at)) nearest = &d;
            }
            agent->SetDestination(*nearest);
            agents.push_back(agent);
        }
        for (int i = 0; i < 50; ++i) world().Step(zp::Time::fixedDeltaTime);  // under way
    }

    zp::NavigationWorld& world() { return zp::NavigationWorld::For(scene); }

    void Report(benchmark::State& state, long allocations) const {
        int walking = 0;
        for (const zp::NavMeshAgent* agent : agents) walking += agent->velocity().Magnitude() > 0.5f ? 1 : 0;
        state.counters["allocs/step"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["walking"] = walking;
        state.SetItemsProcessed(state.iterations() * static_cast<long>(agents.size()));  // agent updates
    }

    zp::Scene scene;
    std::vector<zp::NavMeshAgent*> agents;
};

void BM_CrowdStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<zp::NavAvoidance>(state.range(1)));
    zp::NavigationWorld& world = crowd.world();
    const long allocationsBefore = zp::bench::Allocations();
    for (auto _ : state) world.Step(zp::Time::fixedDeltaTime);
    crowd.Report(state, zp::bench::Allocations() - allocationsBefore);
}
BENCHMARK(BM_CrowdStep)
    ->ArgsProduct({{50, 200},
                   {static_cast<int>(zp::NavAvoidance::None), static_cast<int>(zp::NavAvoidance::Separation),
                    static_cast<int>(zp::NavAvoidance::Full)}})
    ->ArgNames({"agents", "avoidance"})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The same crowd with every zombie also drawn sideways by game code each
// step (a black hole's pull): every agent follows its moved object.
void BM_CrowdStepPulled(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), zp::NavAvoidance::Separation);
    zp::NavigationWorld& world = crowd.world();
    std::vector<zp::GameObject*> zombies;
    for (zp::NavMeshAgent* agent : crowd.agents) zombies.push_back(agent->gameObject());
    const long allocationsBefore = zp::bench::Allocations();
    float pull = 0.01f;
    int step = 0;
    for (auto _ : state) {
        for (zp::GameObject* zombie : zombies) zombie->position(zombie->position() + Vector3{pull, 0, 0});
        world.Step(zp::Time::fixedDeltaTime);
        if (++step % 500 == 0) pull = -pull;  // 5 units one way, then back
    }
    crowd.Report(state, zp::bench::Allocations() - allocationsBefore);
}
BENCHMARK(BM_CrowdStepPulled)->Arg(50)->Arg(200)->ArgName("agents")->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
