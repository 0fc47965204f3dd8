/*
 * Exercises agents walking on a navigation mesh built from plain boxes: routes round obstacles,
 * stopping, outside moves, disabling, crowd capacity, rebuilds, sampling and repeatability. Most
 * tests fill a surface inside a scene build block, add agents on it, give them destinations, tick
 * the scene by hand and then compare positions. Many of those comparisons are exact, so a
 * difference of a single rounding step fails them. Tests that need a second, independent run
 * create their own scene, and the fixture supplies the shared one. The box helpers at the top fix
 * the numbers that many of the expectations below are worked out from.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Height of the walkable top face. Tests compare an agent's y with it exactly, which would fail if
// a voxel height leaked into the position.
constexpr float kGround = 0.5f;  // not on Detour's voxel grid, so its y would show

// The box is 1 high and centred half a unit below kGround, so its top lies exactly at kGround.
// With the default size it reaches from -20 to 20 in x and z.
NavBox Ground(float size = 40.0f, Vector3 center = {0, kGround - 0.5f, 0}) { return {center, {size, 1, size}}; }

// A wall across the straight line from +z to -z.
NavBox Wall() { return {{0, kGround + 1, 0}, {8, 2, 2}}; }

// Leaves height out, so a difference in y never counts towards an arrival or travel check.
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far the point stays outside an unturned box on the ground plane.
float Clearance(const NavBox& box, Vector3 p) {
    // Each axis gives the distance beyond the box's half size, cut off at 0 inside it. For Wall(),
    // which spans x -4 to 4 and z -1 to 1, the point x = 5, z = 0 gives dx = 1 and dz = 0, so 1. A
    // point inside or on the edge gives 0. Yaw is ignored.
    float dx = std::max(std::fabs(p.x - box.center.x) - 0.5f * box.size.x, 0.0f);
    float dz = std::max(std::fabs(p.z - box.center.z) - 0.5f * box.size.z, 0.0f);
    return std::hypot(dx, dz);
}

// Every test gets a fresh instance, so no surface or agent is carried over from one test to the
// next. Tests that loop over cases have to clean up after each case themselves.
class Navigation : public ::testing::Test {
public:
    // Geometry and settings are filled in within the Build block, so the surface has them when the
    // block ends and is usable right after the call. A surface added outside such a block starts
    // out empty and is built later.
    NavMeshSurface* AddSurface(const std::string& name, NavMeshGeometry geometry, NavBuildSettings settings = {}) {
        NavMeshSurface* surface = nullptr;
        scene.Build([&] {
            surface = scene.CreateObject(name)->AddComponent<NavMeshSurface>();
            surface->geometry = std::move(geometry);
            surface->settings = settings;
        });
        return surface;
    }

    // The default field has the wall in its middle. Passing an empty list gives open ground, for
    // tests where a detour would spoil the measured distances.
    NavMeshSurface* AddField(const std::string& name = "Field", std::vector<NavBox> obstacles = {Wall()}) {
        return AddSurface(name, {{Ground()}, std::move(obstacles)});
    }

    // The object gets its position before the agent component is added, because the agent joins
    // the mesh from where its object stands at that moment. The high acceleration keeps the
    // start-up phase short; tests about braking or speed set a lower one afterwards.
    NavMeshAgent* AddAgent(Vector3 at, float speed = 2.0f, const std::string& name = "Zombie") {
        GameObject* object = scene.CreateObject(name);
        object->position(at);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->speed(speed);
        agent->acceleration(50.0f);
        return agent;
    }

    // One fixed step is 0.02 s, so 50 steps make a second and an agent at the default speed of 2
    // covers at most 0.04 units in each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(Time::fixedDeltaTime);
    }

    // Declared before the scene, so it is constructed first and destroyed last, and the scene
    // lives entirely within the run.
    testing::FreshRuntimeRun run;
    Scene scene;
};

TEST_F(Navigation, WalksAroundAnObstacleAndStopsAtTheDestination) {
    AddField();
    NavMeshAgent* agent = AddAgent({0, kGround, 8});
    agent->stoppingDistance(0.5f);
    const Vector3 goal{0, kGround, -8};
    ASSERT_TRUE(agent->SetDestination(goal));
    GameObject* zombie = agent->gameObject();
    float widest = 0;
    // Starts above any clearance possible on this field: even a corner of the ground is less than
    // 25 units from the wall.
    float minClear = 100;
    int steps = 0;
    // The step limit turns an agent that never arrives into a failed expectation instead of an
    // endless loop.
    for (; steps < 1000 && agent->remainingDistance() > agent->stoppingDistance(); ++steps) {
        Steps(1);
        Vector3 p = zombie->position();
        minClear = std::min(minClear, Clearance(Wall(), p));
        ASSERT_EQ(p.y, kGround);
        widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_LT(steps, 1000);
    // The wall ends at x = -4 and x = 4, so a walker that never went further out must have passed
    // through it. Either side is accepted.
    EXPECT_GT(widest, 4.0f);
    // Voxels and outline simplification eat a little of the radius.
    EXPECT_GT(minClear, 0.25f);
    // One more step lets the agent come to rest before the place is recorded; a second later it
    // must be exactly the same.
    Steps(1);
    const Vector3 stop = zombie->position();
    EXPECT_LE(Distance2D(stop, goal), 0.5f);
    Steps(50);
    EXPECT_EQ(zombie->position(), stop);
    EXPECT_EQ(agent->velocity(), Vector3{});
    // Arriving does not drop the path, so hasPath() can't be used to tell whether an agent is
    // still walking.
    EXPECT_TRUE(agent->hasPath());
}

// Walks a lane of the open field (the wall sits at x in [-4, 4]).
struct Lane {
    NavMeshAgent* agent;
    Vector3 goal;
};

// Four ways to halt an agent, run side by side in one scene. Each lane lies outside the wall's x
// range and runs straight along -z, at least 5 units from the next, so the walkers have no reason
// to turn aside.
TEST_F(Navigation, StopsAtOnceWithoutDriftAndResumes) {
    struct Case {
        const char* name;
        void (*stop)(NavMeshAgent&, Vector3 goal);
        void (*resume)(NavMeshAgent&, Vector3 goal);
        // True where stopping leaves the destination untouched, so that undoing the stop is enough
        // to go on. The other two ways replace or drop it, and their resume has to set the goal
        // again.
        bool keepsDestination;
    };
    const Case cases[] = {
        {"speed 0", [](NavMeshAgent& a, Vector3) { a.speed(0); }, [](NavMeshAgent& a, Vector3) { a.speed(2); }, true},
        {"isStopped", [](NavMeshAgent& a, Vector3) { a.isStopped(true); },
         [](NavMeshAgent& a, Vector3) { a.isStopped(false); }, true},
        {"destination = own position",
         [](NavMeshAgent& a, Vector3) { a.SetDestination(a.gameObject()->position()); },
         [](NavMeshAgent& a, Vector3 goal) { a.SetDestination(goal); }, false},
        {"ResetPath", [](NavMeshAgent& a, Vector3) { a.ResetPath(); },
         [](NavMeshAgent& a, Vector3 goal) { a.SetDestination(goal); }, false},
    };
    AddField();
    std::vector<Lane> lanes;
    const float laneX[] = {-15, -10, 10, 15};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        NavMeshAgent* agent = AddAgent({laneX[i], kGround, 12}, 2.0f, cases[i].name);
        // From speed 2, braking at 8 would take 0.25 s and slide 2 * 2 / (2 * 8) = 0.25 units, far
        // more than the exact comparison below lets through.
        agent->acceleration(8);  // a slow one: braking would show
        lanes.push_back({agent, {laneX[i], kGround, -12}});
        agent->SetDestination(lanes.back().goal);
    }
    // 0.6 s is more than the 0.25 s needed to get from rest to full speed, so the agents are
    // stopped in full stride.
    Steps(30);
    std::vector<Vector3> stopped;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        cases[i].stop(*lanes[i].agent, lanes[i].goal);
        // Recorded right after the stop call and before the next tick, so even one further step of
        // movement would count as drift.
        stopped.push_back(lanes[i].agent->gameObject()->position());
    }
    Steps(50);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        NavMeshAgent& agent = *lanes[i].agent;
        EXPECT_EQ(agent.gameObject()->position(), stopped[i]);
        EXPECT_EQ(agent.velocity(), Vector3{});
        if (cases[i].keepsDestination) {
            EXPECT_EQ(agent.destination(), lanes[i].goal);
            EXPECT_TRUE(agent.hasPath());
        }
        cases[i].resume(agent, lanes[i].goal);
    }
    Steps(20);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // 20 steps at speed 2 allow at most 0.8 units; asking for 0.3 leaves room for speeding up
        // from rest.
        EXPECT_LT(lanes[i].agent->gameObject()->position().z, stopped[i].z - 0.3f);
    }
}

// A changed speed must not be approached through the acceleration. At 8 per second squared one
// step could change the speed by only 0.16, so going from 2 to 4 would take more than 12 steps,
// while the test allows one.
TEST_F(Navigation, SpeedChangesShowInTheVeryNextStep) {
    AddField("Field", {});
    NavMeshAgent* agent = AddAgent({0, kGround, 15});
    agent->acceleration(8);
    agent->SetDestination({0, kGround, -15});
    Steps(40);
    GameObject* zombie = agent->gameObject();
    // The values go both up and down. At 4 one step has to cover 0.08 units, at 0.5 only 0.01.
    for (float speed : {4.0f, 1.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(speed);
        agent->speed(speed);
        Vector3 before = zombie->position();
        Steps(1);
        EXPECT_NEAR(Distance2D(zombie->position(), before), speed * Time::fixedDeltaTime, 1e-4f);
        EXPECT_NEAR(agent->velocity().Magnitude(), speed, 1e-4f);
    }
}

TEST_F(Navigation, NothingMovesAtTimeScaleZero) {
    AddField();
    NavMeshAgent* agent = AddAgent({10, kGround, 10});
    agent->SetDestination({10, kGround, -10});
    Steps(10);
    const Vector3 held = agent->gameObject()->position();
    scene.time().timeScale = 0;
    // The ticks still pass real frame time; with the time scale at 0 none of it may reach the
    // agents.
    for (int i = 0; i < 100; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(agent->gameObject()->position(), held);
    scene.time().timeScale = 1;
    Steps(5);
    // The path must have survived the pause, as no destination is set again. Five steps allow 0.2
    // units at most and 0.1 is asked for.
    EXPECT_LT(agent->gameObject()->position().z, held.z - 0.1f);
}

// Covers moves made by writing the object's position, which the agent has to notice by itself at
// the next tick, as well as moves announced through Warp.
TEST_F(Navigation, CarriesOnFromWhereGameCodeMovedIt) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 goal;
        Vector3 move;  // from where the agent is after half a second
        bool useWarp;
    };
    const Case cases[] = {
        // Back along +z, away from the post.
        {"knock-back", {12, kGround, 10}, {12, kGround, -10}, {0, 0, 3}, false},
        {"teleport across a wall", {0, kGround, 4}, {0, kGround, -8}, {0, 0, -6}, false},
        {"Warp", {-12, kGround, 10}, {-12, kGround, -10}, {-2, 0, -4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local;
        NavMeshSurface* surface = nullptr;
        local.Build([&] {
            surface = local.CreateObject("Field")->AddComponent<NavMeshSurface>();
            surface->geometry = {{Ground()}, {Wall()}};
        });
        // Pooled zombies live under the pool's object.
        GameObject* pool = local.CreateObject("Pool");
        // The offset makes local and world positions differ by 0.5 in x and -0.25 in z, so an
        // agent that mixed up the two would end in the wrong place.
        pool->position({0.5f, 0, -0.25f});
        GameObject* zombie = local.CreateObject("Zombie", pool);
        zombie->position(c.start);
        auto* agent = zombie->AddComponent<NavMeshAgent>();
        agent->speed(2);
        agent->acceleration(50);
        agent->stoppingDistance(0.2f);
        ASSERT_TRUE(agent->SetDestination(c.goal));
        for (int i = 0; i < 25; ++i) local.Tick(Time::fixedDeltaTime);
        // A world position. Adding the same vector to the local position below leads to the same
        // point, because the parent is only shifted, not turned or scaled.
        const Vector3 moved = zombie->position() + c.move;
        if (c.useWarp) {
            EXPECT_TRUE(agent->Warp(moved));
        } else {
            zombie->localPosition(zombie->localPosition() + c.move);
        }
        local.Tick(Time::fixedDeltaTime);
        // From the new place, not back to the old one.
        EXPECT_LE(Distance2D(zombie->position(), moved), agent->speed() * Time::fixedDeltaTime + 1e-3f);
        // The remaining distance has to be measured along a route from the new place. In the
        // teleport case the agent has walked about 1 unit from z = 4, so moving it by -6 puts it
        // beyond the wall's far face at z = -1. A route kept from the old side would still lead
        // round the wall and be much longer than this straight line.
        const float straight = Distance2D(moved, c.goal);
        EXPECT_LT(agent->remainingDistance(), straight + 0.5f);
        int steps = 0;
        while (agent->remainingDistance() > agent->stoppingDistance() && steps < 1000) {
            local.Tick(Time::fixedDeltaTime);
            ++steps;
        }
        EXPECT_LE(Distance2D(zombie->position(), c.goal), 0.2f + 1e-3f);
        // Turns the steps into distance walked: 100 steps of 0.02 s at speed 2 are 4 units. At
        // most 1 unit more than the straight line is allowed, which rules out going back to the
        // old path first.
        EXPECT_LT(steps * Time::fixedDeltaTime * agent->speed(), straight + 1.0f);
    }
}

TEST_F(Navigation, FollowsSmallPullsEveryFrameAndWalksOnAfterwards) {
    AddField();
    NavMeshAgent* agent = AddAgent({10, kGround, 10});
    const Vector3 goal{10, kGround, -10};
    agent->SetDestination(goal);
    Steps(10);
    GameObject* zombie = agent->gameObject();
    // Drawn sideways, 0.05 a frame at 60 frames a second.
    const float startX = zombie->position().x;
    for (int frame = 0; frame < 60; ++frame) {
        // Each pull also lifts the object by 0.1, so the height check after the loop shows that
        // the agent is put back on the ground and does not climb 6 units.
        zombie->position(zombie->position() + Vector3{-0.05f, 0.1f, 0});
        scene.Tick(1.0f / 60.0f);
    }
    // Pulled 3 units; its own steering back towards the goal is far less.
    EXPECT_LT(zombie->position().x, startX - 2.7f);
    EXPECT_EQ(zombie->position().y, kGround);
    agent->stoppingDistance(0.1f);
    // 12 s at speed 2 allow 24 units, enough for the rest of the way. The pulls end near x = 7,
    // still well clear of the wall, so the way to the goal is open.
    Steps(600);
    EXPECT_LE(Distance2D(zombie->position(), goal), 0.1f + 1e-3f);
}

// Switching off the component and deactivating its object must have the same effect. Leaving and
// rejoining the crowd are both checked before any tick, so they have to happen within the call
// itself.
TEST_F(Navigation, DisablingLeavesTheCrowdAndForgetsThePath) {
    struct Case {
        const char* name;
        void (*set)(NavMeshAgent&, bool on);
    };
    const Case cases[] = {
        {"component", [](NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
        {"object", [](NavMeshAgent& a, bool on) { a.gameObject()->SetActive(on); }},
    };
    AddField();
    NavigationWorld& world = NavigationWorld::For(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = AddAgent({10, kGround, 10}, 2.0f, c.name);
        GameObject* zombie = agent->gameObject();
        agent->SetDestination({10, kGround, -10});
        Steps(10);
        c.set(*agent, false);
        EXPECT_FALSE(agent->isOnNavMesh());
        // Zero holds in the second round only because the first round's agent is disabled at the
        // end of the loop body.
        EXPECT_EQ(world.placedAgentCount(), 0u);
        const Vector3 left = zombie->position();
        Steps(10);
        EXPECT_EQ(zombie->position(), left);

        zombie->position({-10, 3, 5});  // moved by the pool while away
        c.set(*agent, true);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->hasPath());
        // The object was put at y = 3 and must be set down on the ground at once. The ten steps
        // after this show that the old destination doesn't pull it away.
        EXPECT_EQ(zombie->position(), (Vector3{-10, kGround, 5}));
        Steps(10);
        EXPECT_EQ(zombie->position(), (Vector3{-10, kGround, 5}));
        EXPECT_TRUE(agent->SetDestination({-10, kGround, -10}));
        Steps(10);
        EXPECT_LT(zombie->position().z, 4.8f);
        c.set(*agent, false);
    }
}

TEST_F(Navigation, AgentsBeyondTheCrowdsCapacityAreRefusedWithAnErrorAndWaitForASlot) {
    NavBuildSettings settings;
    // Agents 0 to 2 take the three slots in the order they are added, which leaves Zombie3 and
    // Zombie4 waiting.
    settings.maxAgents = 3;
    AddSurface("Field", {{Ground()}, {}}, settings);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(AddAgent({-10.0f + 5.0f * i, kGround, 10}, 2.0f, "Zombie" + std::to_string(i)));
        // Also called on the two agents without a slot; their destination has to be remembered
        // until they get one.
        agents.back()->SetDestination({-10.0f + 5.0f * i, kGround, -10});
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'Zombie3': the crowd of 'Field' is full (3 agents)"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'Zombie4'"));
    EXPECT_EQ(NavigationWorld::For(scene).placedAgentCount(), 3u);
    EXPECT_FALSE(agents[3]->isOnNavMesh());
    Steps(20);
    // Frees one slot, which goes to the agent that has waited longest before any step is run.
    // Zombie4 stays out since there is only one slot to give.
    agents[0]->SetEnabled(false);
    EXPECT_TRUE(agents[3]->isOnNavMesh());
    EXPECT_FALSE(agents[4]->isOnNavMesh());
    Steps(20);
    EXPECT_LT(agents[3]->gameObject()->position().z, 9.5f);  // kept its destination
}

// Without a fixed size the crowd takes everyone: it grows as agents join,
// and an agent walking when it grows walks on exactly as it would have.
TEST_F(Navigation, ACrowdWithoutAFixedSizeGrowsAndItsAgentsWalkOnUndisturbed) {
    NavBuildSettings coarse;  // a big field, built quickly
    coarse.cellSize = 0.5f;
    AddSurface("Field", {{Ground(400)}, {}}, coarse);
    // Two rows far apart from each other, so that no agent steers round another.
    auto walkers = [&](int count, float z) {
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < count; ++i) {
            // Rows of 120, 3 units apart, run from x = -190 to 167, and each further row lies 6
            // units up in z; 256 agents fill two rows and 16 places of a third. All targets are
            // shifted by the same (20, -60), so the paths run parallel and end at x = 187 at most,
            // inside the field's edge at 200.
            const float x = -190.0f + 3.0f * static_cast<float>(i % 120);
            const float rowZ = z + 6.0f * static_cast<float>(i / 120);
            agents.push_back(AddAgent({x, kGround, rowZ}, 1.0f + 0.01f * static_cast<float>(i % 7)));
            agents.back()->SetDestination({x + 20.0f, kGround, rowZ - 60.0f});
        }
        return agents;
    };
    std::vector<NavMeshAgent*> first = walkers(256, 100);
    Steps(10);
    std::vector<Vector3> alone;
    {
        // Where the first ones get to on their own, found in a copy of the field.
        Scene copy;
        NavMeshSurface* surface = nullptr;
        copy.Build([&] {
            surface = copy.CreateObject("Field")->AddComponent<NavMeshSurface>();
            surface->geometry = {{Ground(400)}, {}};
            surface->settings = coarse;
        });
        std::vector<NavMeshAgent*> same;
        // Repeats the placing, speeds and acceleration of walkers(256, 100), which adds to the
        // fixture's scene and so can't be used here. The two must be kept the same, or the exact
        // comparison below fails.
        for (int i = 0; i < 256; ++i) {
            const float x = -190.0f + 3.0f * static_cast<float>(i % 120);
            const float rowZ = 100.0f + 6.0f * static_cast<float>(i / 120);
            GameObject* object = copy.CreateObject("Zombie");
            object->position({x, kGround, rowZ});
            auto* agent = object->AddComponent<NavMeshAgent>();
            agent->speed(1.0f + 0.01f * static_cast<float>(i % 7));
            agent->acceleration(50.0f);
            agent->SetDestination({x + 20.0f, kGround, rowZ - 60.0f});
            same.push_back(agent);
        }
        // 30 steps match the 10 the first group has already walked plus the 20 it walks after the
        // second group has joined.
        for (int i = 0; i < 30; ++i) copy.Tick(Time::fixedDeltaTime);
        for (NavMeshAgent* agent : same) alone.push_back(agent->gameObject()->position());
    }
    // The copy was a second scene in the same run, so the fixture's scene is made the current one
    // again before more agents are added.
    Run::Get().scene(&scene);

    std::vector<NavMeshAgent*> more = walkers(300, -100);
    // 256 + 300, with no agent turned away although no maximum was set.
    EXPECT_EQ(NavigationWorld::For(scene).placedAgentCount(), 556u);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "full"));
    Steps(20);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly: growing the crowd must carry over the whole walking state, not just
        // place the agents again nearby. Stops at the first difference so as not to report
        // hundreds.
        ASSERT_EQ(first[i]->gameObject()->position(), alone[i]) << "agent " << i;
    }
    for (NavMeshAgent* agent : more) {
        ASSERT_TRUE(agent->isOnNavMesh());
        EXPECT_GT(agent->velocity().Magnitude(), 0.5f);
    }
}

// Asking again for the same destination reuses its nearest mesh point, but
// only on the mesh it was found on.
TEST_F(Navigation, TheSameDestinationAfterARebuildIsLookedUpOnTheNewMesh) {
    NavMeshSurface* surface = AddField("Field", {});
    NavMeshAgent* agent = AddAgent({0, kGround, 8}, 4.0f);
    const Vector3 goal{0, kGround, -8};
    ASSERT_TRUE(agent->SetDestination(goal));
    Steps(10);
    // The second request for an unchanged goal is the one that can reuse the point found before,
    // so the rebuild happens with such a point already stored.
    ASSERT_TRUE(agent->SetDestination(goal));
    // Now a crate stands on the goal.
    surface->geometry.obstacles.push_back(NavBox{{0, kGround + 1, -8}, {6, 2, 6}});
    // Changing the geometry alone does not alter the mesh; it takes effect through this call.
    ASSERT_TRUE(surface->Build());
    ASSERT_TRUE(agent->SetDestination(goal));
    Steps(400);
    const Vector3 end = agent->gameObject()->position();
    // The crate reaches 3 units from the goal on each side, and the mesh keeps a further agent
    // radius away from it. The agent must therefore end between 3 and 4 units off; a reused old
    // point would have led it to the goal itself.
    EXPECT_GT(Distance2D(end, goal), 3.0f);
    EXPECT_LT(Distance2D(end, goal), 4.0f);
    // Having no path left is fine, and so is a path that has been walked to its end; still being
    // on the way is not.
    EXPECT_FALSE(agent->hasPath() && agent->remainingDistance() > 0.1f);
}

TEST_F(Navigation, BuildProblemsAreLoggedNamingTheSurfacesObject) {
    struct Case {
        const char* name;
        NavMeshGeometry geometry;
        const char* message;
    };
    // Each case fails for another reason: nothing to walk on, a box without depth, a 10 unit field
    // under a 12 unit obstacle, and a patch 0.6 wide that is used up once roughly 0.4 of agent
    // radius is kept free along each edge.
    const Case cases[] = {
        {"Empty", {}, "no walkable ground"},
        {"Flat", {{NavBox{{0, 0, 0}, {10, 1, 0}}}, {}}, "no area"},
        {"Covered", {{Ground(10)}, {NavBox{{0, 1, 0}, {12, 2, 12}}}}, "no polygons"},
        {"Tiny", {{Ground(0.6f)}, {}}, "no polygons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same message, so a line left over from the one before could satisfy
        // the check.
        Log::Clear();
        GameObject* parent = scene.CreateObject("Battle");
        NavMeshSurface* surface = nullptr;
        scene.Build([&] {
            surface = parent->CreateChild(c.name)->AddComponent<NavMeshSurface>();
            surface->geometry = c.geometry;
        });
        Steps(1);  // an empty surface waits for its Start
        EXPECT_FALSE(surface->isBuilt());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string("NavMeshSurface on 'Battle/") + c.name + "'"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message));
        // An agent on a failed surface must cope: it isn't placed, its destination is refused, and
        // the steps that follow run without a mesh.
        NavMeshAgent* agent = AddAgent({0, 0, 0});
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
        Steps(2);
        scene.Destroy(agent->gameObject());
        scene.Destroy(parent);
        Steps(1);
    }
}

// Here the component is added outside a build block and is still empty at that point. Building is
// put off until an agent, a query or the first frame needs the mesh.
TEST_F(Navigation, GeometryFilledInAfterAddingTheSurfaceIsBuiltWhenFirstNeeded) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter because a lambda that captures something can't be
        // turned into a plain function pointer.
        void (*use)(Navigation&);
    };
    const Case cases[] = {
        {"an agent", [](Navigation& t) { EXPECT_TRUE(t.AddAgent({1, 0, 1})->isOnNavMesh()); }},
        {"a query",
         [](Navigation&) {
             Vector3 hit;
             EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, 1, hit));
         }},
        {"the first frame", [](Navigation& t) { t.Steps(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* field = scene.CreateObject("Field");
        auto* surface = field->AddComponent<NavMeshSurface>();
        surface->geometry.walkable = {Ground()};
        EXPECT_FALSE(surface->isBuilt());
        c.use(*this);
        EXPECT_TRUE(surface->isBuilt());
        // Being empty for a while is not an error, so nothing at all may have been logged.
        EXPECT_TRUE(Log::Lines().empty());
        scene.Destroy(field);
        Steps(1);
    }
}

TEST_F(Navigation, GroundBoxesBuildWhicheverWayTheyAreDescribed) {
    // Negative sizes and turned boxes describe the same kind of solid block, with its top at y =
    // 0.5. The point (3, 3) lies about 4.2 from the centre, well inside each of them whatever the
    // yaw, so one expected hit fits all.
    const NavBox boxes[] = {
        {{0, 0, 0}, {20, 1, 20}, 0},    {{0, 0, 0}, {-20, 1, 20}, 0}, {{0, 0, 0}, {20, -1, -20}, 0},
        {{0, 0, 0}, {20, 1, 20}, 180},  {{0, 0, 0}, {20, 1, 20}, 45}, {{0, 0, 0}, {-20, 1, 20}, -90},
    };
    for (const NavBox& box : boxes) {
        SCOPED_TRACE(::testing::Message() << box.size.x << "," << box.size.y << "," << box.size.z << " yaw "
                                          << box.yawDegrees);
        Scene local;
        NavMeshSurface* surface = nullptr;
        local.Build([&] {
            surface = local.CreateObject("Field")->AddComponent<NavMeshSurface>();
            surface->geometry.walkable = {box};
        });
        EXPECT_TRUE(surface->isBuilt());
        EXPECT_GT(surface->polygonCount(), 0);
        Vector3 hit;
        ASSERT_TRUE(NavMesh::SamplePosition({3, 2, 3}, 3, hit));
        EXPECT_EQ(hit, (Vector3{3, 0.5f, 3}));
    }
}

TEST_F(Navigation, AgentsWalkOnTheSurfaceEnabledLast) {
    NavMeshSurface* low = AddSurface("Low", {{Ground()}, {}});
    // The top of this ground is at 2.5 + 0.5 = 3, so an agent's height tells which of the two
    // surfaces it stands on.
    NavMeshSurface* high = AddSurface("High", {{Ground(40, {0, 2.5f, 0})}, {}});
    NavigationWorld& world = NavigationWorld::For(scene);
    EXPECT_EQ(world.activeSurface(), high);
    NavMeshAgent* agent = AddAgent({5, 0, 5});
    GameObject* zombie = agent->gameObject();
    EXPECT_EQ(zombie->position().y, 3.0f);

    // Deactivating the active surface falls back to the one enabled before it, and the agent is
    // moved down to it before any step runs.
    high->gameObject()->SetActive(false);
    EXPECT_EQ(world.activeSurface(), low);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(zombie->position(), (Vector3{5, kGround, 5}));
    EXPECT_TRUE(agent->SetDestination({5, 0, -5}));
    Steps(10);
    EXPECT_LT(zombie->position().z, 5.0f);

    // A screen switch: the old environment goes before the new one comes.
    low->gameObject()->SetActive(false);
    EXPECT_EQ(world.activeSurface(), nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Steps without a surface must neither fail nor lose the destination that was set on the lower
    // ground.
    Steps(5);
    high->gameObject()->SetActive(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(zombie->position().y, 3.0f);
    const Vector3 placed = zombie->position();
    Steps(10);
    EXPECT_LT(zombie->position().z, placed.z - 0.2f);  // the destination came along
}

// Twenty zombies walking in a bunch around the wall; where they all are after 6 s.
std::vector<Vector3> CrowdPositions(NavAvoidance avoidance) {
    // A scene of its own for each call, so that two calls start from the same state and share no
    // agents.
    Scene scene;
    scene.Build([&] {
        auto* surface = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        surface->geometry = {{Ground()}, {Wall()}};
    });
    std::vector<GameObject*> zombies;
    for (int i = 0; i < 20; ++i) {
        GameObject* zombie = scene.CreateObject("Zombie");
        // Two rows of ten, 0.7 apart in x, from -3 to 3.3, at z = 6 and 7. They are close enough
        // to get in each other's way, which is what brings avoidance into play.
        zombie->position({-3.0f + 0.7f * static_cast<float>(i % 10), kGround, 6.0f + static_cast<float>(i / 10)});
        auto* agent = zombie->AddComponent<NavMeshAgent>();
        agent->avoidance(avoidance);
        agent->speed(1.5f + 0.1f * static_cast<float>(i % 3));
        agent->SetDestination({-2.0f + 0.2f * static_cast<float>(i), kGround, -8});
        zombies.push_back(zombie);
    }
    for (int i = 0; i < 300; ++i) scene.Tick(Time::fixedDeltaTime);
    std::vector<Vector3> positions;
    for (GameObject* zombie : zombies) positions.push_back(zombie->position());
    return positions;
}

TEST_F(Navigation, TheSameCrowdEndsInTheSamePlaces) {
    for (NavAvoidance avoidance : {NavAvoidance::None, NavAvoidance::Separation, NavAvoidance::Full}) {
        SCOPED_TRACE(static_cast<int>(avoidance));
        const std::vector<Vector3> first = CrowdPositions(avoidance);
        // A second complete run, compared exactly. Anything that depended on memory addresses or
        // on leftovers from the first run would show up as a difference.
        EXPECT_EQ(CrowdPositions(avoidance), first);
        // They got somewhere, and none stands in the wall.
        for (const Vector3& p : first) {
            EXPECT_LT(p.z, 5.0f);
            EXPECT_GT(Clearance(Wall(), p), 0.0f);
        }
    }
}

// Positions after every step of a crowd that walks, is held where it stands
// (as the game pauses its zombies: its own place as the destination, speed
// 0, every frame) and walks on; with or without the resting crowd's updates.
struct PausedCrowdRun {
    // steps[s][i] is where agent i stands after step s, counted from 0.
    std::vector<std::vector<Vector3>> steps;
    std::uint64_t skipped = 0;
};

PausedCrowdRun PausedCrowd(NavAvoidance avoidance, bool skipsResting) {
    Scene scene;
    scene.Build([&] {
        auto* surface = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        surface->geometry = {{Ground()}, {Wall()}};
    });
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        GameObject* zombie = scene.CreateObject("Zombie");
        zombie->position({-3.0f + 0.6f * static_cast<float>(i % 6), kGround, 8.0f + static_cast<float>(i / 6)});
        auto* agent = zombie->AddComponent<NavMeshAgent>();
        agent->avoidance(avoidance);
        agent->acceleration(50.0f);
        agents.push_back(agent);
    }
    // Set before the first tick so that the choice holds for the whole run.
    NavigationWorld::For(scene).skipsRestingCrowd(skipsResting);
    // Sets both speed and destination, since holding overwrites both. Each agent gets the same
    // values every time, so the runs stay comparable.
    auto walk = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->speed(1.5f + 0.1f * static_cast<float>(i % 3));
            agents[i]->SetDestination({-2.0f + 0.3f * static_cast<float>(i), kGround, -9});
        }
    };
    PausedCrowdRun run;
    auto steps = [&](int n, bool hold) {
        for (int s = 0; s < n; ++s) {
            if (hold) {
                for (NavMeshAgent* agent : agents) {
                    // Repeated before every tick, so the crowd has to be recognised as resting
                    // although its agents are given new orders all the time.
                    agent->SetDestination(agent->gameObject()->position());
                    agent->speed(0);
                }
            }
            scene.Tick(Time::fixedDeltaTime);
            std::vector<Vector3> positions;
            for (NavMeshAgent* agent : agents) positions.push_back(agent->gameObject()->position());
            run.steps.push_back(std::move(positions));
        }
    };
    walk();
    // The phases add up to 40 + 120 + 60 + 80 + 250 = 550 steps, of which 200 are held. The two
    // holds catch the crowd in different states, once on open ground and once near the wall.
    steps(40, false);  // halfway to the wall
    steps(120, true);
    walk();
    steps(60, false);
    steps(80, true);   // some at the wall, pressed together
    walk();
    steps(250, false);
    run.skipped = NavigationWorld::For(scene).skippedCrowdUpdates();
    return run;
}

TEST_F(Navigation, AHeldCrowdIsLeftOutOfTheUpdateAndWalksOnAsIfItHadNot) {
    for (NavAvoidance avoidance : {NavAvoidance::None, NavAvoidance::Separation, NavAvoidance::Full}) {
        SCOPED_TRACE(static_cast<int>(avoidance));
        const PausedCrowdRun updated = PausedCrowd(avoidance, false);
        const PausedCrowdRun skipped = PausedCrowd(avoidance, true);
        // Shows that the switch really turns skipping off, without which the comparison would set
        // two skipping runs side by side.
        EXPECT_EQ(updated.skipped, 0u);
        // Most of the held steps are left out (the first few are real, to see that nothing moves).
        EXPECT_GT(skipped.skipped, 150u);
        ASSERT_EQ(skipped.steps.size(), updated.steps.size());
        for (std::size_t s = 0; s < updated.steps.size(); ++s) {
            // Each step is compared, not just the last, so a failure names the first step at which
            // the runs part.
            ASSERT_EQ(skipped.steps[s], updated.steps[s]) << "step " << s;
        }
        // They did walk on after the last hold (its last step is the 300th).
        EXPECT_LT(updated.steps.back()[0].z, updated.steps[299][0].z - 1.0f);
    }
}

TEST_F(Navigation, SamplePositionFindsTheNearestGroundPoint) {
    Vector3 out;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, out));  // no surface yet
    AddField();
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        bool found;
        Vector3 expected;
        float tolerance;
    };
    // The limit applies to the distance from the source to the ground found. From y = -1 it is 1.5
    // with 2 allowed, from y = 4 it is 3.5 with 2 allowed, and from x = 30 it is 10 to the field's
    // edge with 3 allowed.
    const Case cases[] = {
        {"spawn point below the ground", {5, -1, 8}, 2, true, {5, kGround, 8}, 0},
        {"just above", {-7, 1, -3}, 1, true, {-7, kGround, -3}, 0},
        {"too far above", {-7, 4, -3}, 2, false, {}, 0},
        {"beside the field", {30, kGround, 0}, 3, false, {}, 0},
        // Out of the wall onto its near side, a radius away.
        {"inside the wall", {0, kGround, 0.8f}, 2, true, {0, kGround, 1.4f}, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 hit{99, 99, 99};
        ASSERT_EQ(NavMesh::SamplePosition(c.source, c.maxDistance, hit), c.found);
        if (!c.found) continue;
        // A tolerance of 0 asks for an exact match. Only the point next to the wall gets some
        // slack, because the mesh edge there comes from voxels.
        EXPECT_NEAR(hit.x, c.expected.x, c.tolerance);
        EXPECT_EQ(hit.y, c.expected.y);
        EXPECT_NEAR(hit.z, c.expected.z, c.tolerance);
    }
}

TEST_F(Navigation, PathsGoAroundObstacles) {
    AddField();
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({0, kGround, 8}, {0, kGround, -8}, corners));
    // Start, end and at least one turning point; two corners would mean a straight line through
    // the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(corners.front(), (Vector3{0, kGround, 8}));
    EXPECT_EQ(corners.back(), (Vector3{0, kGround, -8}));
    // Leaves out the first and last corner, which lie at x = 0. Those between must all be beyond
    // the wall's ends.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(std::fabs(corners[i].x), 4.0f);

    NavMeshAgent* agent = AddAgent({0, kGround, 8});
    agent->SetDestination({0, kGround, -8});
    Steps(1);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance2D(corners[i - 1], corners[i]);
    // The agent and the query have to agree on the route. It has moved 0.04 units at most in its
    // one step, well within the tolerance.
    EXPECT_NEAR(agent->remainingDistance(), length, 0.2f);
}

TEST_F(Navigation, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
    AddField("Field", {});
    NavMeshAgent* agent = AddAgent({0, kGround, 0});
    // 90 degrees a second are 1.8 a step, so the quarter turn takes at least 50 of the 60 steps
    // below. In that time the agent walks 2.4 units at most and is still far from its goal.
    agent->angularSpeed(90);
    GameObject* zombie = agent->gameObject();
    zombie->eulerAngles({0, 0, 0});  // facing +z
    agent->SetDestination({10, kGround, 0});  // to the right: a quarter turn
    float yaw = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        float now = zombie->eulerAngles().y;
        EXPECT_LE(now - yaw, 90 * Time::fixedDeltaTime + 1e-3f);
        // The yaw may not swing back either, which together with the upper limit makes it one
        // steady turn.
        EXPECT_GE(now, yaw - 1e-3f);
        yaw = now;
    }
    EXPECT_NEAR(yaw, 90.0f, 0.01f);
    EXPECT_NEAR(zombie->eulerAngles().x, 0.0f, 1e-3f);
}

// Stands for a zombie whose own enabling hook sends it walking, which may
// run before the agent's.
class WalkOnEnable : public Component {
public:
    Vector3 goal;
    // Stays false if the hook never runs, so the test can tell that case from an accepted
    // destination.
    bool accepted = false;

protected:
    // Needs an agent on the same object by the time it is enabled; the result of GetComponent is
    // used unchecked.
    void OnEnable() override { accepted = gameObject()->GetComponent<NavMeshAgent>()->SetDestination(goal); }
};

TEST_F(Navigation, ADestinationSetJustBeforeTheAgentIsEnabledIsKept) {
    AddField("Field", {});
    GameObject* zombie = scene.CreateObject("Zombie");
    // Kept inactive while the components are added and the goal is filled in, so both are enabled
    // together by the SetActive call below. The walker is added first to give its hook the chance
    // to run before the agent is on the mesh.
    zombie->SetActive(false);
    zombie->position({3, -1, 10});
    auto* walker = zombie->AddComponent<WalkOnEnable>();
    walker->goal = {3, 0, -10};
    auto* agent = zombie->AddComponent<NavMeshAgent>();
    zombie->SetActive(true);
    EXPECT_TRUE(walker->accepted);
    EXPECT_TRUE(agent->hasPath());
    Steps(10);
    EXPECT_LT(zombie->position().z, 9.9f);
}

TEST_F(Navigation, WithoutStoppingDistanceItStillArrivesAndAKnockBackSendsItBack) {
    AddField("Field", {});
    NavMeshAgent* agent = AddAgent({0, kGround, 5}, 3.5f);
    const Vector3 goal{0, kGround, -5};
    agent->SetDestination(goal);
    int steps = 0;
    // The velocity is zero before the first step too, so without the second condition the loop
    // would end before the walk began.
    while (agent->velocity() != Vector3{} || steps == 0) {
        Steps(1);
        ASSERT_LT(++steps, 500);
    }
    // 10 units at 3.5 a second, and Detour's slow approach over the last bit.
    EXPECT_LT(steps * Time::fixedDeltaTime, 10 / 3.5f + 2.0f);
    GameObject* zombie = agent->gameObject();
    EXPECT_LE(Distance2D(zombie->position(), goal), 0.05f);
    // No destination is set again after this: an agent that has arrived still holds on to its goal
    // and has to start walking back by itself in the next step.
    zombie->localPosition(zombie->localPosition() + Vector3{0, 0, 3});
    Steps(1);
    EXPECT_NE(agent->velocity(), Vector3{});
    // 4 s for a way back of 3 units, which takes under 1 s at full speed and leaves ample time for
    // the slow approach.
    Steps(200);
    EXPECT_LE(Distance2D(zombie->position(), goal), 0.05f);
}

}  // namespace
}  // namespace zp
