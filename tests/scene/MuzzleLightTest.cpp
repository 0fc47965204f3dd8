#include "scene/MuzzleLight.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderList.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MuzzleLightTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([this] {
            sun = scene.CreateObject("Sun")->AddComponent<Light>();
            sun->ambientColor = kMood;
            GameObject* weapon = scene.CreateObject("Weapon");
            weapon->position({0.4f, 1.5f, -2.0f});
            GameObject* muzzle = weapon->CreateChild("shootPosition");
            muzzle->localPosition({0.0f, 0.0f, 0.6f});
            burst = muzzle->AddComponent<ParticleSystem>();
            burst->playOnAwake = false;
            burst->loop = false;
            burst->duration = 0.05f;
            burst->burstCount = 2;
            burst->maxParticles = 2;
            glow = muzzle->AddComponent<PointLight>();
            glow->SetEnabled(false);
            light = weapon->AddComponent<MuzzleLight>();
            light->trigger = burst;
            light->glow = glow;
        });
        scene.Tick(kFrame);
    }
    static constexpr Color kMood{0.3f, 0.3f, 0.4f, 1.0f};

    // The point lights the window would see running.
    std::size_t Running() const {
        const RenderList* list = RenderList::Find(scene);
        return list ? list->pointLights().size() : 0;
    }

    testing::FreshRun run;
    Scene scene;
    Light* sun = nullptr;
    ParticleSystem* burst = nullptr;
    PointLight* glow = nullptr;
    MuzzleLight* light = nullptr;
};

// A shot lights a warm light at the muzzle, which fades frame by frame and
// is out (no longer running) within its moment; the scene's ambient light
// is left as the mood set it.
TEST_F(MuzzleLightTest, AShotLightsTheMuzzleForAMomentAndNothingElse) {
    EXPECT_EQ(Running(), 0u) << "lit before any shot";
    burst->Play();
    scene.Tick(kFrame);
    ASSERT_TRUE(glow->IsActiveAndEnabled());
    EXPECT_EQ(Running(), 1u);
    const Vector3 at = glow->gameObject()->position();
    EXPECT_NEAR(at.x, 0.4f, 1e-5f);
    EXPECT_NEAR(at.y, 1.5f, 1e-5f);
    EXPECT_NEAR(at.z, -1.4f, 1e-5f);
    EXPECT_NEAR(glow->intensity, MuzzleLight::kIntensity, 1e-5f);
    EXPECT_GT(glow->color.r, glow->color.b);  // warm
    EXPECT_FLOAT_EQ(glow->range, MuzzleLight::kReach);
    float last = glow->intensity;
    int litFrames = 1;
    while (litFrames < 20) {
        scene.Tick(kFrame);
        if (!glow->IsActiveAndEnabled()) break;
        ++litFrames;
        EXPECT_LT(glow->intensity, last);
        last = glow->intensity;
    }
    EXPECT_EQ(Running(), 0u);
    // Lit for the frames that begin within its moment.
    EXPECT_NEAR(static_cast<float>(litFrames) * kFrame, MuzzleLight::kSeconds, kFrame);
    EXPECT_EQ(sun->ambientColor, kMood);
}

// The light's strength scales it (a shotgun's blast is brighter).
TEST_F(MuzzleLightTest, TheWeaponsStrengthScalesTheLight) {
    light->strength = 1.3f;
    burst->Play();
    scene.Tick(kFrame);
    EXPECT_NEAR(glow->intensity, 1.3f * MuzzleLight::kIntensity, 1e-5f);
}

TEST_F(MuzzleLightTest, PutAwayMidFlashItsLightGoesOut) {
    burst->Play();
    scene.Tick(kFrame);
    ASSERT_TRUE(glow->IsActiveAndEnabled());
    light->SetEnabled(false);
    EXPECT_FALSE(glow->enabled());
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace zp
