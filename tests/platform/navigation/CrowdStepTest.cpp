// The crowd's own step against Detour's update: the same crowds, stepped
// both ways, must be in the same places with the same velocities and paths
// after every step.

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
        surface->geometry = {{{{0, kGround - 0.5f, 0}, {40, 1, 40}}}, {{{2, kGround + 1, 0}, {8, 2, 2}}}};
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
        agents[i]->SetDestination({-4.0f + 0.25f * static_cast<float>(i % 16), kGround, -8});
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
        {"dense block, separation", NavAvoidance::Separation, 8, 0.5f, false},
        {"dense block, no avoidance", NavAvoidance::None, 8, 0.5f, false},
        {"loose block", NavAvoidance::Separation, 4, 2.0f, false},
        {"an avoider for a while", NavAvoidance::Separation, 5, 0.7f, true},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CrowdRun detour = RunCrowd(c, false);
        const CrowdRun own = RunCrowd(c, true);
        EXPECT_EQ(detour.ownSteps, 0u);
        // Detour's update takes the steps after a path search and those with an avoider.
        EXPECT_GT(own.ownSteps, c.avoiderJoins ? 300u : 380u);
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

}  // namespace
}  // namespace zp
