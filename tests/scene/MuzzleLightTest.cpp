#include "scene/MuzzleLight.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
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
            burst = weapon->CreateChild("shootPosition")->AddComponent<ParticleSystem>();
            burst->playOnAwake = false;
            burst->loop = false;
            burst->duration = 0.05f;
            burst->burstCount = 2;
            burst->maxParticles = 2;
            light = weapon->AddComponent<MuzzleLight>();
            light->trigger = burst;
        });
        scene.Tick(kFrame);
    }
    static constexpr Color kMood{0.3f, 0.3f, 0.4f, 1.0f};

    testing::FreshRun run;
    Scene scene;
    Light* sun = nullptr;
    ParticleSystem* burst = nullptr;
    MuzzleLight* light = nullptr;
};

TEST_F(MuzzleLightTest, AShotFlashesTheSceneWarmAndTheLightComesBackAsItWas) {
    burst->Play();
    scene.Tick(kFrame);
    EXPECT_GT(sun->ambientColor.r, kMood.r + 0.3f);
    EXPECT_GT(sun->ambientColor.r - kMood.r, sun->ambientColor.b - kMood.b);  // warm
    for (int i = 0; i < 6; ++i) scene.Tick(kFrame);
    EXPECT_NEAR(sun->ambientColor.r, kMood.r, 1e-6f);
    EXPECT_NEAR(sun->ambientColor.g, kMood.g, 1e-6f);
    EXPECT_NEAR(sun->ambientColor.b, kMood.b, 1e-6f);
}

// An environment setting its mood mid-flash keeps it once the flash is over.
TEST_F(MuzzleLightTest, AMoodSetDuringTheFlashStays) {
    burst->Play();
    scene.Tick(kFrame);
    const Color park{0.38f, 0.4f, 0.42f, 1.0f};
    sun->ambientColor = park;  // as the environment sets it
    for (int i = 0; i < 6; ++i) scene.Tick(kFrame);
    EXPECT_NEAR(sun->ambientColor.r, park.r, 1e-6f);
    EXPECT_NEAR(sun->ambientColor.b, park.b, 1e-6f);
}

TEST_F(MuzzleLightTest, PutAwayMidFlashItTakesItsLightBack) {
    burst->Play();
    scene.Tick(kFrame);
    light->gameObject()->SetActive(false);
    EXPECT_NEAR(sun->ambientColor.r, kMood.r, 1e-6f);
}

}  // namespace
}  // namespace zp
