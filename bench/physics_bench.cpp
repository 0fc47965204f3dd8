// Cost of the game's collision layer against the same work sent straight to
// Bullet (the benchmarks named ...Raw), in the same run, with the ratio
// printed at the end: a frame of 200 walking zombies with 50 bullets each
// casting a ray and six triggers; one ray among 5,000 colliders with nothing
// moved since the last query; an overlap sphere among the 200 zombies. Also
// the world's own step, and the heap allocations of a frame (the goal is
// none).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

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
#include "support/RatioReporter.h"

namespace zp {
namespace {

constexpr int kZombies = 200;
constexpr int kCrowd = 2500;  // 5,000 hit zones
constexpr int kBullets = 50;
constexpr int kAuras = 5;
constexpr float kLookAhead = 15.0f;

// Where zombie `i` of a field stands at first: rows of 20 across, 3.5 apart.
Vector3 ZombieStart(int i) {
    return {static_cast<float>(i % 20) * 1.5f - 15, 0, 5 + static_cast<float>(i / 20) * 3.5f};
}
Vector3 BulletStart(int i) { return {static_cast<float>(i) * 0.6f - 15, 1, static_cast<float>(i % 10) * 4}; }

// The walk of a zombie in one step: towards the post, and again from the back.
Vector3 WalkStep(Vector3 p, float phase) {
    p.z -= 0.03f;
    p.x += 0.01f * std::sin(phase + p.z);
    if (p.z < 2) p.z = 40;
    return p;
}

// Walks towards the post and starts again at the back of the field, the way
// navigation moves a zombie every physics step.
class Walker : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;
    float phase = 0;

protected:
    void FixedUpdate() override {
        GameObject* o = gameObject();
        o->localPosition(WalkStep(o->localPosition(), phase));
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
        if (Physics::Raycast(o->position(), o->forward(), hit, kLookAhead, mask_)) ++hits;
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
    explicit Field(int zombies = kZombies) {
        for (int i = 0; i < zombies; ++i) {
            GameObject* zombie = scene.CreateObject("Zombie01");
            zombie->localPosition(ZombieStart(i));
            zombie->AddComponent<Walker>()->phase = static_cast<float>(i);
            GameObject* model = zombie->CreateChild("model");
            GameObject* body = model->CreateChild("body");
            body->layer("Zombie");
            Collider::AddCapsule(*body, 0.3f, 1.2f, {0, 0.8f, 0});
            GameObject* head = model->CreateChild("head");
            head->layer("Zombie");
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
            bullet->localPosition(BulletStart(i));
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

// The same field in a plain Bullet collision world, moved and queried the
// way the game's layer does it: each step the zombies walk (their two zones
// copied in and their boxes updated), the bullets move and cast their ray
// (nearest hit on the zombie layer), and each trigger is tested for what
// touches it, the pairs compared with the last step's.
class RawField {
public:
    explicit RawField(int zombies = kZombies) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
        zombieGroup_ = static_cast<int>(LayerMask::GetMask({"Zombie"}).value);
        zombies_.reserve(static_cast<std::size_t>(zombies));
        for (int i = 0; i < zombies; ++i) {
            Zombie& z = zombies_.emplace_back();
            z.position = ZombieStart(i);
            z.phase = static_cast<float>(i);
            Add(z.body, capsule_, z.position + kBodyOffset, zombieGroup_);
            Add(z.head, sphere_, z.position + kHeadOffset, zombieGroup_);
        }
        auras_.resize(kAuras);
        for (int i = 0; i < kAuras; ++i) Add(auras_[static_cast<std::size_t>(i)], aura_, zombies_[static_cast<std::size_t>(i)].position, 1);
        Add(post_, postBox_, {0, 1, 1}, 1);
        triggers_ = {&post_};
        for (btCollisionObject& aura : auras_) triggers_.push_back(&aura);
        for (int i = 0; i < kBullets; ++i) bullets_.push_back(BulletStart(i));
        for (int i = 0; i < 200; ++i) Step();
    }

    ~RawField() {
        for (Zombie& z : zombies_) {
            world_.removeCollisionObject(&z.body);
            world_.removeCollisionObject(&z.head);
        }
        for (btCollisionObject& aura : auras_) world_.removeCollisionObject(&aura);
        world_.removeCollisionObject(&post_);
    }

    void Step() {
        for (Vector3& bullet : bullets_) {
            if (bullet.z > 45) bullet = {bullet.x, 1, 0};
            if (Ray(bullet, {0, 0, 1}, kLookAhead, zombieGroup_)) ++hits;
        }
        for (std::size_t i = 0; i < zombies_.size(); ++i) {
            Zombie& z = zombies_[i];
            z.position = WalkStep(z.position, z.phase);
            Move(z.body, z.position + kBodyOffset);
            Move(z.head, z.position + kHeadOffset);
            if (i < auras_.size()) Move(auras_[i], z.position);
        }
        for (Vector3& bullet : bullets_) bullet.z += 40 * Time::fixedDeltaTime;
        DetectTriggers();
    }

    bool Ray(Vector3 from, Vector3 direction, float length, int mask) {
        const btVector3 a(from.x, from.y, from.z);
        const Vector3 end = from + direction * length;
        const btVector3 b(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        result.m_collisionFilterGroup = -1;
        result.m_collisionFilterMask = mask;
        world_.rayTest(a, b, result);
        return result.hasHit();
    }

    int Overlap(Vector3 center, float radius, int mask, std::vector<const btCollisionObject*>& out) {
        out.clear();
        querySphere_.setUnscaledRadius(radius);
        query_.setCollisionShape(&querySphere_);
        query_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
        Touching touching(out, &query_);
        touching.m_collisionFilterGroup = -1;
        touching.m_collisionFilterMask = mask;
        world_.contactTest(&query_, touching);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return static_cast<int>(out.size());
    }

    std::size_t objectCount() const { return static_cast<std::size_t>(world_.getNumCollisionObjects()); }

    int hits = 0;
    int events = 0;

private:
    static constexpr Vector3 kBodyOffset{0, 0.8f, 0};
    static constexpr Vector3 kHeadOffset{0, 1.6f, 0};
    static constexpr float kTouchSlop = 1e-4f;

    struct Zombie {
        Vector3 position;
        float phase = 0;
        btCollisionObject body, head;
    };

    // Every object touching one shape (a gap, however small, does not count).
    struct Touching : btCollisionWorld::ContactResultCallback {
        Touching(std::vector<const btCollisionObject*>& out_, const btCollisionObject* self_) : out(out_), self(self_) {}
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > kTouchSlop) return 0;
            out.push_back(a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject());
            return 0;
        }
        std::vector<const btCollisionObject*>& out;
        const btCollisionObject* self;
    };

    void Add(btCollisionObject& object, btCollisionShape& shape, Vector3 at, int group) {
        object.setCollisionShape(&shape);
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world_.addCollisionObject(&object, group, -1);
    }

    void Move(btCollisionObject& object, Vector3 to) {
        object.getWorldTransform().setOrigin(btVector3(to.x, to.y, to.z));
        world_.updateSingleAabb(&object);
    }

    void DetectTriggers() {
        found_.clear();
        for (btCollisionObject* trigger : triggers_) {
            touching_.clear();
            Touching touching(touching_, trigger);
            world_.contactTest(trigger, touching);
            for (const btCollisionObject* other : touching_) found_.push_back({trigger, other});
        }
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        changes_.clear();
        std::set_symmetric_difference(found_.begin(), found_.end(), pairs_.begin(), pairs_.end(),
                                      std::back_inserter(changes_));
        events += static_cast<int>(changes_.size());
        std::swap(found_, pairs_);
    }

    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btCapsuleShape capsule_{0.3f, 0.6f};
    btSphereShape sphere_{0.2f};
    btSphereShape aura_{3.0f};
    btBoxShape postBox_{btVector3(10, 2, 1)};
    btSphereShape querySphere_{1.0f};
    btCollisionObject query_;
    int zombieGroup_ = 0;
    std::vector<Zombie> zombies_;
    std::vector<btCollisionObject> auras_;
    btCollisionObject post_;
    std::vector<btCollisionObject*> triggers_;
    std::vector<Vector3> bullets_;
    std::vector<const btCollisionObject*> touching_;
    std::vector<Pair> found_, pairs_, changes_;
};

void BM_FrameWithOnePhysicsStepRaw(benchmark::State& state) {
    GameLayers layers;
    RawField field;
    for (auto _ : state) field.Step();
    state.counters["colliders"] = static_cast<double>(field.objectCount());
}
BENCHMARK(BM_FrameWithOnePhysicsStepRaw)->Unit(benchmark::kMicrosecond);

// One 15-unit ray through a field of 5,000 hit zones, nothing moved since
// the last query.
void BM_Raycast(benchmark::State& state) {
    Field field(kCrowd);
    LayerMask mask = LayerMask::GetMask({"Zombie"});
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, kLookAhead, mask) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = static_cast<double>(field.world->colliderCount());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_RaycastRaw(benchmark::State& state) {
    GameLayers layers;
    RawField field(kCrowd);
    const int mask = static_cast<int>(LayerMask::GetMask({"Zombie"}).value);
    int hits = 0;
    for (auto _ : state) hits += field.Ray({0, 1, 0}, {0, 0, 1}, kLookAhead, mask) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = static_cast<double>(field.objectCount());
}
BENCHMARK(BM_RaycastRaw)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Field field;
    LayerMask mask = LayerMask::GetMask({"Zombie"});
    std::vector<Collider*> out;
    out.reserve(512);
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere({0, 1, 20}, 10, mask, out));
    state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereRaw(benchmark::State& state) {
    GameLayers layers;
    RawField field;
    const int mask = static_cast<int>(LayerMask::GetMask({"Zombie"}).value);
    std::vector<const btCollisionObject*> out;
    out.reserve(512);
    for (auto _ : state) benchmark::DoNotOptimize(field.Overlap({0, 1, 20}, 10, mask, out));
    state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OverlapSphereRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zp

ZPOST_BENCHMARK_MAIN_WITH_RATIOS()
