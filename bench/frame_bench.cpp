// Cost of one frame of a scene of 1,000 objects, each with a component that
// works every frame and every physics step, and of the same scene where only
// a tenth of the components do work and the rest only sit there (as most of
// a battle's UI, markers and spawn points do); the hooks the loop called in
// a frame; and the heap allocations that a frame makes once the scene is
// running (the goal is none). ns_per_component is the frame's time over all
// 1,000 components.
#include <benchmark/benchmark.h>

#include "platform/core/Scene.h"
#include "support/CountingAllocator.h"

namespace {

class Spinner : public zp::Component {
public:
    static constexpr zp::Ticks kTicks = zp::Ticks::Update | zp::Ticks::FixedUpdate;
    float angle = 0;
    float speed = 0;

protected:
    void Update() override {
        angle += 90.0f * zp::Time::Get().deltaTime;
        gameObject()->localEulerAngles({0, angle, 0});
    }
    void FixedUpdate() override {
        zp::Vector3 p = gameObject()->localPosition();
        speed += 0.1f * zp::Time::fixedDeltaTime;
        p.z -= speed * zp::Time::fixedDeltaTime;
        gameObject()->localPosition(p);
    }
};

// A component with no per-frame or per-step work.
class Marker : public zp::Component {
public:
    int id = 0;
};

// `range(0)` objects; every `range(1)`-th one gets a Spinner (none for 0), the others a Marker.
void BM_Frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    zp::Scene scene;
    zp::GameObject* root = scene.CreateObject("Field");
    for (int i = 0; i < count; ++i) {
        zp::GameObject* object = root->CreateChild("Zombie");
        if (every > 0 && i % every == 0) {
            object->AddComponent<Spinner>();
        } else {
            object->AddComponent<Marker>()->id = i;
        }
    }
    // Warm up: Starts run, lists reach their size.
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);

    long before = zp::bench::Allocations();
    long frames = 0;
    std::size_t updates = 0, fixedUpdates = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60.0f);
        ++frames;
        updates += scene.lastTickCounts().updates;
        fixedUpdates += scene.lastTickCounts().fixedUpdates;
    }
    long allocations = zp::bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // What the loop really called, per frame: only components that declare the hook.
    state.counters["updates_per_frame"] = static_cast<double>(updates) / static_cast<double>(frames);
    state.counters["fixed_updates_per_frame"] = static_cast<double>(fixedUpdates) / static_cast<double>(frames);
}

// All tick; a tenth tick; none tick.
BENCHMARK(BM_Frame)->Args({1000, 1})->Args({1000, 10})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
