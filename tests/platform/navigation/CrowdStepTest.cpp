// The crowd's own step against Detour's update: the same crowds, stepped
// both ways, must be in the same places with the same velocities and paths
// after every step.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kGround = 0.5f;

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// What game code reads of an agent, after one step.
struct Seen {
    Vector3 position;
    Vector3 velocity;
    float remaining;
    bool operator==(const Seen&) const = default;
};

struct CrowdCase {
    const char* name;
    NavAvoidance avoidance;
    int rows;          // agents in a square block of rows x rows
    float spacing;     // between neighbours in the block (0.7 touches at radius 0.35)
    bool avoiderJoins; // one agent avoids obstacles for a while (Detour's update steps then)
    bool island;       // half of them head for ground they cannot reach (Detour plans again every second)
};

struct CrowdRun {
    std::vector<std::vector<Seen>> steps;
    std::uint64_t ownSteps = 0;
};

// A block of zombies walks past a wall to a row of places across the field;
// on the way some stop and walk on, one is knocked back, two leave the crowd
// and come back (taking other places in it), and they press together at the end.
CrowdRun RunCrowd(const CrowdCase& c, bool ownStep) {
    Scene scene;
    scene.Build([&] {
        auto* surface = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        surface->geometry = {{{{0, kGround - 0.5f, 0}, {40, 1, 40}}, {{0, kGround - 0.5f, -35}, {20, 1, 10}}},
                             {{{2, kGround + 1, 0}, {8, 2, 2}}}};
    });
    NavigationWorld& world = NavigationWorld::For(scene);
    world.ownsCrowdStep(ownStep);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < c.rows * c.rows; ++i) {
        GameObject* zombie = scene.CreateObject("Zombie");
        const float x = -3.0f + c.spacing * static_cast<float>(i % c.rows);
        const float z = 8.0f + c.spacing * static_cast<float>(i / c.rows);
        zombie->position({x, kGround, z});
        auto* agent = zombie->AddComponent<NavMeshAgent>();
        agent->radius(0.35f);
        agent->acceleration(40.0f);
        agent->avoidance(c.avoidance);
        agents.push_back(agent);
    }
    auto walk = [&](std::size_t i) {
        agents[i]->speed(1.2f + 0.15f * static_cast<float>(i % 4));
        const bool toIsland = c.island && i % 2 == 1;
        agents[i]->SetDestination({-4.0f + 0.25f * static_cast<float>(i % 16), kGround, toIsland ? -35.0f : -8.0f});
    };
    for (std::size_t i = 0; i < agents.size(); ++i) walk(i);
    CrowdRun run;
    for (int step = 0; step < 420; ++step) {
        if (step == 60) {
            for (std::size_t i = 0; i < agents.size(); i += 3) agents[i]->speed(0);
        }
        if (step == 100) {
            for (std::size_t i = 0; i < agents.size(); i += 3) walk(i);
        }
        if (step == 90) {
            GameObject* knocked = agents[1]->gameObject();
            knocked->position(knocked->position() + Vector3(0, 0, 1.5f));
        }
        if (step == 120) {
            agents[2]->SetEnabled(false);
            agents[4]->SetEnabled(false);
        }
        if (step == 150) {
            agents[4]->SetEnabled(true);
            agents[2]->SetEnabled(true);
            walk(2);
            walk(4);
        }
        if (c.avoiderJoins && step == 200) agents[0]->avoidance(NavAvoidance::Full);
        if (c.avoiderJoins && step == 260) agents[0]->avoidance(c.avoidance);
        scene.Tick(Time::fixedDeltaTime);
        std::vector<Seen> seen;
        for (NavMeshAgent* agent : agents) {
            seen.push_back({agent->gameObject()->position(), agent->velocity(), agent->remainingDistance()});
        }
        run.steps.push_back(std::move(seen));
    }
    run.ownSteps = world.ownCrowdSteps();
    return run;
}

TEST(CrowdStep, EveryStepIsTheSameAsDetoursUpdate) {
    testing::FreshRuntimeRun fresh;
    const CrowdCase cases[] = {
        // More agents in a neighbour query's reach than it hands out (32).
        {"dense block, separation", NavAvoidance::Separation, 8, 0.5f, false, false},
        {"dense block, no avoidance", NavAvoidance::None, 8, 0.5f, false, false},
        {"loose block", NavAvoidance::Separation, 4, 2.0f, false, false},
        {"an avoider for a while", NavAvoidance::Separation, 5, 0.7f, true, false},
        {"half of them for ground out of reach", NavAvoidance::Separation, 6, 0.7f, false, true},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CrowdRun detour = RunCrowd(c, false);
        const CrowdRun own = RunCrowd(c, true);
        EXPECT_EQ(detour.ownSteps, 0u);
        // Detour's update takes the steps after a path search and those with an avoider.
        EXPECT_GT(own.ownSteps, c.avoiderJoins ? 300u : c.island ? 100u : 380u);
        EXPECT_LT(own.ownSteps, c.island ? 400u : 421u);
        ASSERT_EQ(own.steps.size(), detour.steps.size());
        for (std::size_t s = 0; s < detour.steps.size(); ++s) {
            ASSERT_EQ(own.steps[s].size(), detour.steps[s].size());
            for (std::size_t a = 0; a < detour.steps[s].size(); ++a) {
                ASSERT_EQ(own.steps[s][a], detour.steps[s][a]) << "step " << s << ", agent " << a;
            }
        }
        // The crowd walked a good way from the block (at z 8 and beyond) towards its places.
        float before = 0.0f, after = 0.0f;
        for (const Seen& start : own.steps.front()) before += start.position.z;
        for (const Seen& end : own.steps.back()) after += end.position.z;
        EXPECT_LT(after, before - 5.0f * static_cast<float>(own.steps.back().size()));
    }
}


// Two zombies stand (one at its own place, as a zombie that stops; one
// stopped on its way, its destination kept, as one that throws) while a
// file of walkers passes at a distance; then a walker goes right through
// the first one's place, the second is knocked back, and both walk on.
struct StandingRun {
    std::vector<std::vector<Seen>> steps;
    std::vector<std::uint64_t> held;  // agents held in each step
};

StandingRun RunStanding(bool ownStep) {
    Scene scene;
    scene.Build([&] {
        auto* surface = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        surface->geometry = {{{{0, kGround - 0.5f, 0}, {40, 1, 40}}}, {}};
    });
    NavigationWorld& world = NavigationWorld::For(scene);
    world.ownsCrowdStep(ownStep);
    auto add = [&](Vector3 at) {
        GameObject* zombie = scene.CreateObject("Zombie");
        zombie->position(at);
        auto* agent = zombie->AddComponent<NavMeshAgent>();
        agent->radius(0.35f);
        agent->acceleration(40.0f);
        agent->speed(1.5f);
        return agent;
    };
    NavMeshAgent* atPlace = add({0, kGround, 0});
    NavMeshAgent* onTheWay = add({-3, kGround, 2});
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 6; ++i) walkers.push_back(add({6, kGround, 12.0f + 1.2f * static_cast<float>(i)}));
    atPlace->SetDestination(atPlace->gameObject()->position());
    atPlace->speed(0);
    onTheWay->SetDestination({-3, kGround, -15});
    for (NavMeshAgent* walker : walkers) walker->SetDestination({6, kGround, -15});
    StandingRun run;
    for (int step = 0; step < 540; ++step) {
        if (step == 20) onTheWay->speed(0);
        if (step == 200) {
            // Through the place of the one that stands there, a little to its side.
            walkers[0]->Warp({0.3f, kGround, 3});
            walkers[0]->speed(2.0f);
            walkers[0]->avoidance(NavAvoidance::None);  // bumps into it rather than swerving
            walkers[0]->SetDestination({0.3f, kGround, -12});
        }
        if (step == 340) {
            GameObject* knocked = onTheWay->gameObject();
            knocked->position(knocked->position() + Vector3(0, 0, 1.0f));
        }
        if (step == 420) {
            atPlace->SetDestination({2, kGround, -8});
            atPlace->speed(1.5f);
            onTheWay->speed(1.5f);
        }
        const std::uint64_t before = world.heldAgentSteps();
        scene.Tick(Time::fixedDeltaTime);
        run.held.push_back(world.heldAgentSteps() - before);
        std::vector<Seen> seen;
        for (NavMeshAgent* agent : {atPlace, onTheWay}) {
            seen.push_back({agent->gameObject()->position(), agent->velocity(), agent->remainingDistance()});
        }
        for (NavMeshAgent* agent : walkers) {
            seen.push_back({agent->gameObject()->position(), agent->velocity(), agent->remainingDistance()});
        }
        run.steps.push_back(std::move(seen));
    }
    return run;
}

TEST(CrowdStep, AZombieStandingAtItsPlaceIsHeldOutOfTheSteeringUntilItMustMove) {
    testing::FreshRuntimeRun fresh;
    const StandingRun detour = RunStanding(false);
    const StandingRun own = RunStanding(true);
    ASSERT_EQ(own.steps.size(), detour.steps.size());
    for (std::size_t s = 0; s < detour.steps.size(); ++s) {
        for (std::size_t a = 0; a < detour.steps[s].size(); ++a) {
            ASSERT_EQ(own.steps[s][a], detour.steps[s][a]) << "step " << s << ", agent " << a;
        }
    }
    auto heldIn = [&](int from, int to) {
        std::uint64_t sum = 0;
        for (int s = from; s < to; ++s) sum += own.held[s];
        return sum;
    };
    auto moved = [&](std::size_t agent, int from, int to) {
        return Distance(own.steps[from][agent].position, own.steps[to][agent].position);
    };
    EXPECT_EQ(detour.held, std::vector<std::uint64_t>(detour.held.size(), 0));
    // Both stand, held, while the walkers pass a few metres off.
    EXPECT_GE(heldIn(40, 190), 2u * 140u);
    // The walker pushes the one at its place aside: that one is steered for it...
    EXPECT_GT(moved(0, 200, 340), 0.1f);
    int steered = 0;
    for (int s = 200; s < 340; ++s) steered += own.held[s] < 2 ? 1 : 0;
    EXPECT_GT(steered, 10);
    // ...and both are held again once the walker has gone and the knock-back is over.
    EXPECT_EQ(heldIn(390, 420), 2u * 30u);
    // Given a speed, they walk: nobody is held.
    EXPECT_EQ(heldIn(421, 540), 0u);
    EXPECT_GT(moved(0, 420, 539), 2.0f);
    EXPECT_GT(moved(1, 420, 539), 2.0f);
}

}  // namespace
}  // namespace zp
