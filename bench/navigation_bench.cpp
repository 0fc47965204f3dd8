// Cost of the zombies' navigation: building a battlefield's mesh at start-up,
// and one crowd update of 50 or 200 zombies walking from the spawn areas to
// the line of destination points in front of the post, for each avoidance
// mode; with the heap allocations a step makes once the crowd walks (the
// goal is none). The ...Raw benchmarks do the same walk with a plain
// DetourCrowd on the same mesh, with what the runtime does for the game
// each step done on plain numbers (each agent set on the ground and turned
// towards where it walks at its angular speed), and the ratio of the two is
// printed at the end. Each raw run also walks the runtime's crowd as many
// steps and reports how far apart the two crowds' agents end (apart_max,
// apart_agents): 0 when both made the same walk. The runtime steps its crowd
// with a step of its own where it can (own_steps counts them); the ...Detour
// benchmarks step it with Detour's update throughout, the like-for-like pair.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/CountingAllocator.h"
#include "support/RatioReporter.h"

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
// Where zombie `i` of a crowd starts, how fast it walks and where to.
struct Walk {
    Vector3 from;
    float speed;
    Vector3 to;
};
Walk WalkOf(int i) {
    static const Vector3 destinations[] = {{-12, 0, -42}, {-6, 0, -42}, {0, 0, -42}, {6, 0, -42}, {12, 0, -42}};
    // Spawn areas at x -35, 0, +35, each 20 x 8, rows 1 unit apart.
    const float areaX = -35.0f + 35.0f * static_cast<float>(i % 3);
    const int slot = i / 3;
    const Vector3 at{areaX - 9.5f + static_cast<float>(slot % 20), -1, 38.0f + static_cast<float>(slot / 20)};
    const Vector3* nearest = &destinations[0];
    for (const Vector3& d : destinations) {
        if (Vector3::Distance(d, at) < Vector3::Distance(*nearest, at)) nearest = &d;
    }
    return {at, 1.0f + 0.05f * static_cast<float>(i % 12), *nearest};
}

class Crowd {
public:
    Crowd(int count, zp::NavAvoidance avoidance, bool ownStep = true) {
        zp::Log::SetStderr(false);
        scene.Build([&] {
            surface = scene.CreateObject("Battlefield")->AddComponent<zp::NavMeshSurface>();
            surface->geometry = Battlefield();
        });
        world().ownsCrowdStep(ownStep);
        for (int i = 0; i < count; ++i) {
            const Walk walk = WalkOf(i);
            zp::GameObject* zombie = scene.CreateObject("Zombie");
            zombie->position(walk.from);
            auto* agent = zombie->AddComponent<zp::NavMeshAgent>();
            agent->avoidance(avoidance);
            agent->speed(walk.speed);
            agent->SetDestination(walk.to);
            agents.push_back(agent);
        }
        for (int i = 0; i < 50; ++i) world().Step(zp::Time::fixedDeltaTime);  // under way
    }

    zp::NavigationWorld& world() { return zp::NavigationWorld::For(scene); }

    void Report(benchmark::State& state, long allocations) {
        int walking = 0;
        for (const zp::NavMeshAgent* agent : agents) walking += agent->velocity().Magnitude() > 0.5f ? 1 : 0;
        // Steps taken by the runtime's own crowd step rather than Detour's update.
        state.counters["own_steps"] = static_cast<double>(world().ownCrowdSteps());
        state.counters["allocs/step"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["walking"] = walking;
        state.SetItemsProcessed(state.iterations() * static_cast<long>(agents.size()));  // agent updates
    }

    zp::Scene scene;
    zp::NavMeshSurface* surface = nullptr;
    std::vector<zp::NavMeshAgent*> agents;
};

// The same crowd on the same mesh with DetourCrowd alone, set up as the
// runtime sets up its agents (parameters, avoidance, the path found at
// once); each step the crowd updates, every agent's position is copied out
// at the ground's height and its heading turned towards its velocity by at
// most its angular speed (as the runtime does for each agent's object), and
// an agent that has arrived stops.
class RawCrowd {
public:
    RawCrowd(int count, zp::NavAvoidance avoidance) {
        zp::Log::SetStderr(false);
        scene_.Build([&] {
            surface_ = scene_.CreateObject("Battlefield")->AddComponent<zp::NavMeshSurface>();
            surface_->geometry = Battlefield();
        });
        geometry_ = Battlefield();
        const dtNavMesh* mesh = surface_->detourMesh();
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh, 2048);
        crowd_ = dtAllocCrowd();
        // The runtime's crowd starts with 256 places (a crowd's size decides its neighbour grid).
        crowd_->init(std::max(count, 256), 1.0f, const_cast<dtNavMesh*>(mesh));
        dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd_->setObstacleAvoidanceParams(0, &avoid);
        unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
        if (avoidance != zp::NavAvoidance::None) flags |= DT_CROWD_SEPARATION;
        if (avoidance == zp::NavAvoidance::Full) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        path_.resize(255);
        const float extents[3] = {5, 5, 5};
        for (int i = 0; i < count; ++i) {
            const Walk walk = WalkOf(i);
            dtCrowdAgentParams params{};
            params.radius = 0.4f;
            params.height = 1.8f;
            params.maxAcceleration = 8.0f;
            params.maxSpeed = walk.speed;
            params.collisionQueryRange = params.radius * 8.0f;
            params.pathOptimizationRange = params.radius * 30.0f;
            params.separationWeight = 2.0f;
            params.updateFlags = flags;
            const float from[3] = {walk.from.x, walk.from.y, walk.from.z};
            dtPolyRef start = 0;
            float at[3];
            query_->findNearestPoly(from, extents, &filter_, &start, at);
            const int index = crowd_->addAgent(at, &params);
            const float to[3] = {walk.to.x, walk.to.y, walk.to.z};
            dtPolyRef end = 0;
            float target[3];
            query_->findNearestPoly(to, extents, &filter_, &end, target);
            crowd_->requestMoveTarget(index, end, target);
            dtCrowdAgent* ag = crowd_->getEditableAgent(index);
            int n = 0;
            query_->findPath(ag->corridor.getFirstPoly(), end, ag->npos, target, &filter_, path_.data(), &n, 255);
            if (n > 0) {
                ag->corridor.setCorridor(target, path_.data(), n);
                ag->targetState = DT_CROWDAGENT_TARGET_VALID;
            }
            agents_.push_back({index, {target[0], target[1], target[2]}, {}, 0.0f, false});
        }
        for (int i = 0; i < 50; ++i) Step(zp::Time::fixedDeltaTime);
    }

    ~RawCrowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
    }

    void Step(float dt) {
        crowd_->update(dt, nullptr);
        // The runtime's default turn rate, in degrees per second.
        constexpr float kAngularSpeed = 120.0f;
        const float cellSize = surface_->settings.cellSize;
        for (Agent& agent : agents_) {
            const dtCrowdAgent* ag = crowd_->getAgent(agent.index);
            float y = agent.position.y;
            geometry_.GroundHeight({ag->npos[0], ag->npos[1], ag->npos[2]}, y, cellSize);
            agent.position = {ag->npos[0], y, ag->npos[2]};
            const float vx = ag->vel[0], vz = ag->vel[2];
            if (vx * vx + vz * vz >= 1e-6f) {
                const float wanted = std::atan2(vx, vz) * zp::kRad2Deg;
                const float maxTurn = kAngularSpeed * dt;
                agent.heading += std::clamp(std::remainder(wanted - agent.heading, 360.0f), -maxTurn, maxTurn);
            }
            const float target[3] = {agent.target.x, agent.target.y, agent.target.z};
            if (!agent.arrived && dtVdist2D(ag->npos, target) <= 0.05f) {
                agent.arrived = true;
                crowd_->resetMoveTarget(agent.index);
            }
        }
    }

    Vector3 position(std::size_t i) const { return agents_[i].position; }
    float heading(std::size_t i) const { return agents_[i].heading; }

    void Report(benchmark::State& state, long allocations) const {
        int walking = 0;
        for (const Agent& agent : agents_) {
            const dtCrowdAgent* ag = crowd_->getAgent(agent.index);
            walking += std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]) > 0.5f ? 1 : 0;
        }
        state.counters["allocs/step"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["walking"] = walking;
        state.SetItemsProcessed(state.iterations() * static_cast<long>(agents_.size()));
    }

private:
    struct Agent {
        int index;
        Vector3 target;
        Vector3 position;
        float heading;  // degrees about the vertical, 0 along +z
        bool arrived;
    };
    zp::Scene scene_;
    zp::NavMeshSurface* surface_ = nullptr;
    zp::NavMeshGeometry geometry_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> path_;
    std::vector<Agent> agents_;
};

void CrowdSteps(benchmark::State& state, bool ownStep) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<zp::NavAvoidance>(state.range(1)), ownStep);
    zp::NavigationWorld& world = crowd.world();
    const long allocationsBefore = zp::bench::Allocations();
    for (auto _ : state) world.Step(zp::Time::fixedDeltaTime);
    crowd.Report(state, zp::bench::Allocations() - allocationsBefore);
}

// 50 and 200 agents in each avoidance mode, 2,000 steps: every crowd
// bench and its raw pair walk the same.
void CrowdArguments(benchmark::internal::Benchmark* bench) {
    bench
        ->ArgsProduct({{50, 200},
                       {static_cast<int>(zp::NavAvoidance::None), static_cast<int>(zp::NavAvoidance::Separation),
                        static_cast<int>(zp::NavAvoidance::Full)}})
        ->ArgNames({"agents", "avoidance"})
        ->Iterations(2000)
        ->Unit(benchmark::kMicrosecond);
}

void BM_CrowdStep(benchmark::State& state) { CrowdSteps(state, true); }

// The runtime's crowd with Detour's own update at every step, as before the
// runtime had a step of its own: against the raw crowd, the same work (Detour
// also reads the walls around every agent, which the own step leaves out for
// agents that do not avoid obstacles).
void BM_CrowdStepDetour(benchmark::State& state) { CrowdSteps(state, false); }
BENCHMARK(BM_CrowdStep)
    ->Apply(CrowdArguments);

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
void BM_CrowdStepRaw(benchmark::State& state) {
    RawCrowd crowd(static_cast<int>(state.range(0)), static_cast<zp::NavAvoidance>(state.range(1)));
    const long allocationsBefore = zp::bench::Allocations();
    for (auto _ : state) crowd.Step(zp::Time::fixedDeltaTime);
    crowd.Report(state, zp::bench::Allocations() - allocationsBefore);
    // The runtime's crowd, as many steps: the same walk ends in the same places.
    Crowd ours(static_cast<int>(state.range(0)), static_cast<zp::NavAvoidance>(state.range(1)));
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) ours.world().Step(zp::Time::fixedDeltaTime);
    float apart = 0.0f;
    float turnedApart = 0.0f;
    int apartAgents = 0;
    for (std::size_t i = 0; i < ours.agents.size(); ++i) {
        const zp::GameObject* object = ours.agents[i]->gameObject();
        const float d = Vector3::Distance(object->position(), crowd.position(i));
        apart = std::max(apart, d);
        apartAgents += d > 0.0f ? 1 : 0;
        const Vector3 forward = object->forward();
        const float heading = std::atan2(forward.x, forward.z) * zp::kRad2Deg;
        turnedApart = std::max(turnedApart, std::fabs(std::remainder(heading - crowd.heading(i), 360.0f)));
    }
    state.counters["apart_max"] = apart;
    state.counters["apart_agents"] = apartAgents;
    // Degrees; the runtime keeps the heading in a rotation, so rounding differs.
    state.counters["heading_apart_max"] = turnedApart;
}
BENCHMARK(BM_CrowdStepRaw)
    ->Apply(CrowdArguments);
BENCHMARK(BM_CrowdStepDetour)
    ->Apply(CrowdArguments);
// The raw crowd again under the name the ratio of the line above pairs with.
BENCHMARK(BM_CrowdStepRaw)
    ->Name("BM_CrowdStepDetourRaw")
    ->Apply(CrowdArguments);

BENCHMARK(BM_CrowdStepPulled)->Arg(50)->Arg(200)->ArgName("agents")->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

ZPOST_BENCHMARK_MAIN_WITH_RATIOS()
