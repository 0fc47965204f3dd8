// Cost of one frame of a scene of 1,000 objects, each with a component that
// works every frame and every physics step; and the heap allocations that a
// frame makes once the scene is running (the goal is none).
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "support/CountingAllocator.h"


namespace {

class Spinner : public zp::Component {
public:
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

void BM_Frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zp::Scene scene;
    zp::GameObject* root = scene.CreateObject("Field");
    for (int i = 0; i < count; ++i) root->CreateChild("Zombie")->AddComponent<Spinner>();
    // Warm up: Starts run, lists reach their size.
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);

    long before = zp::bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60.0f);
        ++frames;
    }
    long allocations = zp::bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
