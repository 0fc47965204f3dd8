#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Run.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerEvents.h"
#include "scene/Layers.h"

#include "support/CountingAllocator.h"

namespace zp {
namespace {

constexpr int kZombies = 200;
constexpr int kBullets = 50;
constexpr int kAuras = 5;

// Walks towards the post and starts again at the back of the field, the way
// navigation moves a zombie every physics step.
class Walker : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;
    float phase = 0;

protected:
    void FixedUpdate() override {
        GameObject* o = gameObject();
        Vector3 p = o->localPosition();
        p.z -= 0.03f;
        p.x += 0.01f * std::sin(phase + p.z);
        if (p.z < 2) p.z = 40;
        o->localPosition(p);
    }
};

// A hit bullet's look-ahead: one ray against the zombie zones every step.
class LookAhead : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;
    int hits = 0;

protected:
    void FixedUpdate() override {
        GameObject* o = gameObject();
        if (o->position().z > 45) o->position({o->position().x, 1, 0});
        RaycastHit hit;
        if (Physics::Raycast(o->position(), o->forward(), hit, 15, mask_)) ++hits;
    }

private:
    LayerMask mask_ = LayerMask::GetMask({"Zombie"});
};

class Counter : public Component, public ITriggerHandler {
public:
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

// The game's collision layer names for the run, before the field is made.
struct GameLayers {
    GameLayers() {
        RunSettings settings;
        settings.layerNames = GameLayerNames();
        Run::Get().Reset(std::move(settings));
    }
};

struct Field {
    Field() {
        for (int i = 0; i < kZombies; ++i) {
            GameObject* zombie = scene.CreateObject("Zombie01");
            zombie->localPosition({static_cast<float>(i % 20) * 1.5f - 15, 0, 5 + static_cast<float>(i / 20) * 3.5f});
            zombie->AddComponent<Walker>()->phase = static_cast<float>(i);
            GameObject* model = zombie->CreateChild("model");
            GameObject* body = model->CreateChild("body");
            body->layer = "Zombie";
            Collider::AddCapsule(*body, 0.3f, 1.2f, {0, 0.8f, 0});
            GameObject* head = model->CreateChild("head");
            head->layer = "Zombie";
            Collider::AddSphere(*head, 0.2f, {0, 1.6f, 0});
            if (i < kAuras) {
                Collider::AddSphere(*zombie->CreateChild("aura"), 3, {}, true);
            }
        }
        GameObject* post = scene.CreateObject("post");
        post->localPosition({0, 1, 1});
        Collider::AddBox(*post, {10, 2, 1}, {}, true);
        post->AddComponent<Counter>();
        for (int i = 0; i < kBullets; ++i) {
            GameObject* bullet = scene.CreateObject("Ballistic_Entity");
            bullet->localPosition({static_cast<float>(i) * 0.6f - 15, 1, static_cast<float>(i % 10) * 4});
            bullet->AddComponent<PhysicsBody>()->velocity = {0, 0, 40};
            bullet->AddComponent<LookAhead>();
        }
        world = &PhysicsWorld::For(scene);
        for (int i = 0; i < 200; ++i) scene.Tick(Time::fixedDeltaTime);  // reach steady state
    }

    GameLayers layers;
    Scene scene;
    PhysicsWorld* world = nullptr;
};

// A whole frame with one physics step: 200 walking zombies, 50 bullets
// flying and casting a ray each, the post and five aura triggers.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    Field field;
    const long news = zp::bench::Allocations();
    const std::uint64_t bullet = PhysicsWorld::BulletAllocationCount();
    for (auto _ : state) field.scene.Tick(Time::fixedDeltaTime);
    state.counters["news/step"] =
        benchmark::Counter(static_cast<double>(zp::bench::Allocations() - news), benchmark::Counter::kAvgIterations);
    state.counters["bulletAllocs/step"] = benchmark::Counter(
        static_cast<double>(PhysicsWorld::BulletAllocationCount() - bullet), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(field.world->colliderCount());
    state.counters["contacts"] = static_cast<double>(field.world->contactCount());
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

// The collision world's own step: bodies, copying 400+ moved colliders, triggers.
void BM_WorldStep(benchmark::State& state) {
    Field field;
    std::vector<GameObject*> zombies;
    for (std::size_t i = 0; i < field.scene.rootCount(); ++i) {
        if (field.scene.GetRoot(i)->name == "Zombie01") zombies.push_back(field.scene.GetRoot(i));
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (GameObject* z : zombies) z->localPosition(z->localPosition() + Vector3{0.001f * std::sin(t), 0, 0});
        field.world->Step(Time::fixedDeltaTime);
    }
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

// One 15-unit ray through the field, nothing moved since the last query.
void BM_Raycast(benchmark::State& state) {
    Field field;
    LayerMask mask = LayerMask::GetMask({"Zombie"});
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 15, mask) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Field field;
    LayerMask mask = LayerMask::GetMask({"Zombie"});
    std::vector<Collider*> out;
    out.reserve(512);
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere({0, 1, 20}, 10, mask, out));
    state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zp

BENCHMARK_MAIN();
