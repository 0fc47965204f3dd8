/*
 * Drives particle systems frame by frame through a scene and checks emission, motion, lifetime,
 * restarts and memory use. Tests usually take a system from the fixture, set its fields, call Play
 * and then advance the scene in fixed steps of 1/64 s. Play emits the burst at once, whereas a
 * start caused by activating the object holds it until the next tick. Many expected counts rely on
 * the fixture's 100 s lifetime, which keeps particles from dying during a run.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <cstddef>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

// Defined in RoutineTest.cpp (it replaces operator new for the test binary).
std::size_t ZpTestAllocationCount();

namespace zp {
namespace {

// Frames of 1/64 s keep emission counts exact in floats.
constexpr float kFrame = 1.0f / 64.0f;

class ParticleTest : public ::testing::Test {
protected:
    // A system that is not playing yet, emitting long-lived particles.
    ParticleSystem* Make(const char* name = "effect") {
        auto* system = scene.CreateObject(name)->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->startLifetime = 100.0f;
        return system;
    }

    // Advances by whole frames, rounded to the nearest: 0.5 s is 32 ticks, while 0.9 s is 57.6 and
    // becomes 58.
    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) scene.Tick(kFrame);
    }

    Scene scene;
};

// Compares exactly and in storage order, with no tolerance, since equal seeds must give identical
// results and not merely similar ones.
bool SameParticles(const ParticleSystem& a, const ParticleSystem& b) {
    if (a.particleCount() != b.particleCount()) return false;
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        const Particle& p = a.particles()[i];
        const Particle& q = b.particles()[i];
        if (!(p.position == q.position && p.velocity == q.velocity && p.size == q.size && p.color == q.color &&
              p.age == q.age && p.lifetime == q.lifetime)) {
            return false;
        }
    }
    return true;
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticlesAndLeavesTheGameRandomAlone) {
    ParticleSystem* systems[3];
    for (auto*& s : systems) {
        s = Make();
        s->startLifetime = {0.2f, 1.0f};
        s->startSpeed = {1.0f, 4.0f};
        s->startSize = {0.1f, 0.3f};
        s->shape = {EmitterShape::Cone, 0.2f, 30.0f};
        s->emissionRate = 50;
        s->gravityModifier = 0.5f;
        s->loop = true;
    }
    systems[0]->randomSeed = systems[1]->randomSeed = 42;
    systems[2]->randomSeed = 43;
    // A copy of the engine's state. If a particle system drew from the game's generator, the
    // engine would have moved on by the final comparison.
    const std::mt19937_64 gameRandom = Random::Engine();
    for (auto* s : systems) s->Play();
    Run(2.0f);
    // Guards the next check, which two empty systems would also pass.
    EXPECT_GT(systems[0]->particleCount(), 10u);
    EXPECT_TRUE(SameParticles(*systems[0], *systems[1]));
    EXPECT_FALSE(SameParticles(*systems[0], *systems[2]));
    EXPECT_TRUE(Random::Engine() == gameRandom);
}

TEST_F(ParticleTest, EmissionFollowsTheRatePlusTheBurst) {
    struct Case {
        float rate;
        int burst;
        float seconds;
        std::size_t expected;
    };
    // Expected is the burst plus rate × time rounded down: 10 × 0.25 = 2.5 gives 2, and 64 × 0.5 +
    // 5 gives 37. In the last row the 58 frames make about 0.91 of a particle, so none appears.
    const Case cases[] = {{16, 0, 1.0f, 16}, {16, 0, 0.5f, 8}, {10, 0, 0.25f, 2}, {64, 5, 0.5f, 37},
                          {0, 7, 1.0f, 7},   {1, 0, 0.9f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("rate {} burst {} for {} s", c.rate, c.burst, c.seconds));
        ParticleSystem* s = Make();
        s->emissionRate = c.rate;
        s->burstCount = c.burst;
        // Longer than the longest case, so emission is not cut short by the end of the cycle.
        s->duration = 5.0f;
        s->Play();
        EXPECT_EQ(s->particleCount(), static_cast<std::size_t>(c.burst));  // the burst goes out at once
        Run(c.seconds);
        EXPECT_EQ(s->particleCount(), c.expected);
        // Keeps finished systems from being ticked along with the following cases.
        scene.Destroy(s->gameObject());
    }
}

TEST_F(ParticleTest, EmissionEndsWithTheDurationAndPlayingEndsWithTheLastParticle) {
    ParticleSystem* s = Make();
    s->duration = 0.5f;
    s->emissionRate = 16;
    s->startLifetime = 0.25f;
    s->Play();
    Run(0.5f);
    EXPECT_FALSE(s->isEmitting());
    EXPECT_TRUE(s->isPlaying());
    const std::size_t left = s->particleCount();
    EXPECT_GT(left, 0u);
    // Stops one frame short of 0.75 s. The last particle leaves at the end of emission, at 0.5 s,
    // and lives 0.25 s, so the system must still be playing here and finish on the very next
    // frame.
    Run(0.25f - kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LE(s->particleCount(), left);
    Run(kFrame);
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->IsAlive());
}

TEST_F(ParticleTest, LoopingSystemRepeatsItsCycleWithItsBurst) {
    ParticleSystem* s = Make();
    s->loop = true;
    s->duration = 0.5f;
    s->emissionRate = 0;
    s->burstCount = 3;
    s->Play();
    Run(1.25f);
    EXPECT_EQ(s->particleCount(), 9u);  // at 0, 0.5 and 1.0 s
    EXPECT_TRUE(s->isEmitting());
    // Cycle time, not total time: 1.25 s less two full cycles of 0.5 s. The comparison can be
    // exact because these values and the frame step are binary fractions.
    EXPECT_EQ(s->time(), 0.25f);
}

TEST_F(ParticleTest, StopLetsTheParticlesDieThenPlayingEnds) {
    ParticleSystem* s = Make();
    s->loop = true;
    s->emissionRate = 32;
    s->startLifetime = 0.5f;
    s->Play();
    Run(1.0f);
    // A plain Stop ends emission only, so playing goes on until the last particle has died. The
    // youngest is at most 0.5 s from its end, which the two quarter-second runs below cover.
    s->Stop();
    const std::size_t left = s->particleCount();
    EXPECT_GT(left, 0u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isEmitting());
    Run(0.25f);
    EXPECT_GT(s->particleCount(), 0u);
    EXPECT_LT(s->particleCount(), left);  // dying, none new
    Run(0.25f);
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(ParticleTest, StopWithClearEndsAtOnce) {
    ParticleSystem* s = Make();
    s->burstCount = 10;
    s->Play();
    // The second argument removes the live particles. Without it the ten would stay, with their
    // 100 s lifetime, and keep the system playing.
    s->Stop(true, true);
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
}

// The cap holds on all three ways in: the burst of 20, the 500 that the rate asks for in half a
// second, and the direct Emit call.
TEST_F(ParticleTest, NeverMoreThanMaxParticles) {
    ParticleSystem* s = Make();
    s->maxParticles = 5;
    s->emissionRate = 1000;
    s->burstCount = 20;
    s->Play();
    EXPECT_EQ(s->particleCount(), 5u);
    Run(0.5f);
    EXPECT_EQ(s->particleCount(), 5u);
    s->Emit(3);
    EXPECT_EQ(s->particleCount(), 5u);
}

TEST_F(ParticleTest, DeadParticlesMakeRoomForNewOnes) {
    ParticleSystem* s = Make();
    s->maxParticles = 4;
    s->loop = true;
    s->emissionRate = 64;
    // At 64 per second one particle is due each frame and lives for two, so 64 pass through a
    // system with room for 4. Expired ones must be gone by the end of the tick, as the age check
    // shows.
    s->startLifetime = 2 * kFrame;
    s->Play();
    Run(1.0f);
    EXPECT_GT(s->particleCount(), 0u);
    EXPECT_LE(s->particleCount(), 4u);
    for (const Particle& p : s->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesUnlessOnRealTime) {
    ParticleSystem* s = Make();
    s->emissionRate = 16;
    s->startSpeed = 2;
    s->Play();
    Run(0.5f);
    const std::size_t count = s->particleCount();
    const Vector3 first = s->particles()[0].position;
    // Tick still receives real frame time; the scale decides how much of it reaches a system that
    // does not use unscaled time.
    scene.time().timeScale = 0;
    Run(1.0f);
    EXPECT_EQ(s->particleCount(), count);
    EXPECT_EQ(s->particles()[0].position, first);
    EXPECT_EQ(s->time(), 0.5f);
    s->useUnscaledTime = true;
    Run(0.5f);
    // Half a second at 16 per second adds 8. The frozen second is not made up afterwards, which
    // would have added 16 more.
    EXPECT_EQ(s->particleCount(), count + 8);
}

TEST_F(ParticleTest, ParticlesFlyFromTheEmitterAndFall) {
    ParticleSystem* s = Make();
    s->gameObject()->position({1, 2, 3});
    s->burstCount = 1;
    s->emissionRate = 0;
    s->startSpeed = 0;
    s->gravityModifier = 1;
    s->Play();
    EXPECT_EQ(s->particles()[0].position, (Vector3{1, 2, 3}));
    Run(1.0f);
    const Particle& p = s->particles()[0];
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3f);
    // Motion advanced in frames can differ from the exact parabola by about half a frame's worth
    // of the final speed, here kGravity / 128, hence the wide tolerance.
    EXPECT_NEAR(p.position.y, 2 - 0.5f * ParticleSystem::kGravity, 0.1f);
    EXPECT_EQ(p.age, 1.0f);
    EXPECT_FLOAT_EQ(p.position.x, 1.0f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimTheParticles) {
    struct Case {
        ParticleShape shape;
        float maxDistance;  // from the emitter
        float minForward;   // least cosine between a direction and the object's forward
    };
    // A least cosine of -1 allows any direction. A cone of angle 0 must aim straight ahead, and
    // one of 30 may stray up to 30 degrees from its axis, a cosine of about 0.866.
    const Case cases[] = {
        {{EmitterShape::Point, 0, 0}, 0.0f, -1.0f},
        {{EmitterShape::Sphere, 0.5f, 0}, 0.5f, -1.0f},
        {{EmitterShape::Cone, 0.0f, 0.0f}, 0.0f, 1.0f},
        {{EmitterShape::Cone, 0.25f, 30.0f}, 0.25f, std::cos(30.0f * kDeg2Rad)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("shape {} radius {} angle {}", static_cast<int>(c.shape.kind), c.shape.radius,
                                 c.shape.angle));
        ParticleSystem* s = Make();
        s->gameObject()->localEulerAngles({0, 90, 0});  // forward is +x
        s->shape = c.shape;
        s->startSpeed = 1;
        s->burstCount = 200;
        s->Play();
        ASSERT_EQ(s->particleCount(), 200u);
        float furthest = 0;
        float leastForward = 1;
        for (const Particle& p : s->particles()) {
            // The emitter stands at the origin, so the length of a position is its distance from
            // the emitter.
            furthest = std::max(furthest, p.position.Magnitude());
            // With speed 1 the dot product is itself the cosine; the next check confirms the
            // speed.
            leastForward = std::min(leastForward, Vector3::Dot(p.velocity, Vector3::Right()));
            EXPECT_NEAR(p.velocity.Magnitude(), 1.0f, 1e-4f);
        }
        EXPECT_LE(furthest, c.maxDistance + 1e-4f);
        EXPECT_GE(leastForward, c.minForward - 1e-4f);
        // A limit of -1 would also accept particles that all fly forwards, so at least one of the
        // 200 must point backwards.
        if (c.minForward < 0) {
            EXPECT_LT(leastForward, 0.0f);  // all round, not one side
        }
        scene.Destroy(s->gameObject());
    }
}

TEST_F(ParticleTest, ColourAndSizeChangeOverLife) {
    ParticleSystem* s = Make();
    s->burstCount = 1;
    s->emissionRate = 0;
    s->startLifetime = 1.0f;
    s->startSize = 2.0f;
    s->endSizeScale = 0.0f;
    s->startColor = {1, 0.5f, 0, 1};
    s->colorOverLifetime = true;
    s->endColor = {1, 0.5f, 0, 0};
    s->Play();
    Run(0.5f);
    // Halfway through a 1 s life, size has gone from 2 towards 2 × 0 and stands at 1, and alpha
    // from 1 to 0 stands at 0.5. Green is the same at both ends and must not move.
    const Particle& p = s->particles()[0];
    EXPECT_FLOAT_EQ(p.size, 1.0f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
}

TEST_F(ParticleTest, LocalSpaceParticlesMoveWithTheObject) {
    ParticleSystem* s = Make();
    s->simulationSpace = SimulationSpace::Local;
    s->startSpeed = 0;
    s->burstCount = 1;
    s->Play();
    // No tick follows the move: ToWorld applies the object's current transform, so the particle's
    // stored position need not change.
    s->gameObject()->position({0, 0, 5});
    EXPECT_EQ(s->ToWorld(s->particles()[0]), (Vector3{0, 0, 5}));
}

TEST_F(ParticleTest, PlayOnAwakeRestartsWheneverTheObjectComesBack) {
    ParticleSystem* s = Make();
    s->playOnAwake = true;
    s->burstCount = 4;
    s->emissionRate = 0;
    s->startSpeed = 0;
    s->duration = 0.25f;
    // The object was already active when playOnAwake was set, so it takes a switch off and on to
    // trigger the start.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->position({0, 0, 7});  // moved into place after activation
    Run(kFrame);
    ASSERT_EQ(s->particleCount(), 4u);
    // Shows that the burst waited for the tick: emitted on activation, it would have stayed at the
    // old place.
    EXPECT_EQ(s->particles()[0].position.z, 7.0f);
    Run(0.5f);
    s->gameObject()->SetActive(false);  // back to the pool: nothing left over
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    Run(kFrame);
    // Four and not eight, and a time of one frame: deactivation cleared the old particles and the
    // cycle began again from zero.
    EXPECT_EQ(s->particleCount(), 4u);
    EXPECT_EQ(s->time(), kFrame);
}

TEST_F(ParticleTest, PlayRightAfterActivationPlaysOnce) {
    ParticleSystem* s = Make();
    s->playOnAwake = true;
    s->burstCount = 4;
    s->emissionRate = 0;
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    // The start from activation is still waiting for its burst. This explicit Play must take its
    // place, or the tick would bring the count to 8.
    s->Play();
    Run(kFrame);
    EXPECT_EQ(s->particleCount(), 4u);
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* root = Make("hit_02");
    GameObject* child = root->gameObject()->CreateChild("sparks");
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->startLifetime = 100.0f;
    sparks->burstCount = 2;
    root->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(sparks->particleCount(), 2u);
    root->Stop();
    EXPECT_FALSE(sparks->isEmitting());
    // Passing false limits the call to this system, so the child stays stopped while the root
    // starts again.
    root->Play(false);
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_TRUE(root->IsAlive());
}

TEST_F(ParticleTest, PlayingAgainRestartsTheCycleAndKeepsLiveParticles) {
    ParticleSystem* s = Make();
    s->burstCount = 3;
    s->emissionRate = 0;
    s->duration = 0.25f;
    s->Play();
    Run(0.125f);
    // Comes halfway through the 0.25 s cycle. Time returns to 0 and a new burst of 3 joins the 3
    // still alive.
    s->Play();  // the next muzzle flash
    EXPECT_EQ(s->particleCount(), 6u);
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(ParticleTest, RunningAllocatesNothing) {
    ParticleSystem* s = Make();
    s->loop = true;
    s->emissionRate = 200;
    s->startLifetime = {0.1f, 0.4f};
    s->maxParticles = 50;
    s->Play();
    // Buffers may grow during this warm-up. The count is taken after it, so the window measured
    // covers steady emission, deaths and the restarts, and must contain no allocation at all.
    Run(0.5f);  // settle the scene's own buffers
    const std::size_t before = ZpTestAllocationCount();
    Run(2.0f);
    s->Play();
    s->Stop();
    s->Play();
    EXPECT_EQ(ZpTestAllocationCount(), before);
}

}  // namespace
}  // namespace zp
