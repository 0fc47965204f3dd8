#include "scene/WallSplash.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Battlefield.h"
#include "scene/BloodLooks.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

TEST(WallMarkFor, LandsOnTheNearerWallsFaceOnlyWithinReachAndGrowsNearer) {
    struct Case {
        float x;
        bool lands;
        float side;
    };
    for (const Case c : {Case{0.0f, false, 0}, Case{-5.0f, false, 0}, Case{7.0f, true, 1}, Case{-9.5f, true, -1},
                         Case{10.4f, true, 1}}) {
        const auto mark = WallMarkFor({c.x, 0.5f, 20.0f});
        ASSERT_EQ(mark.has_value(), c.lands) << "x " << c.x;
        if (!mark) continue;
        EXPECT_EQ(mark->side, c.side);
        EXPECT_NEAR(std::abs(mark->at.x), kSideWallFace, 0.05f) << "x " << c.x;  // on the face
        EXPECT_LT(std::abs(mark->at.x), kSideWallFace) << "x " << c.x;            // in front of it
        EXPECT_EQ(mark->at.z, 20.0f);
        EXPECT_GT(mark->at.y, 0.0f);
    }
    EXPECT_GT(WallMarkFor({9.5f, 0.5f, 0})->size, WallMarkFor({7.5f, 0.5f, 0})->size);
}

// A stain as the window builds it, fallen near the right wall: the splash
// stands on the wall, not on the ground, and fades with the stain.
TEST(WallSplash, StandsOnTheWallAndFadesWithTheStain) {
    testing::FreshRun run;
    Scene scene;
    MeshRenderer* splash = nullptr;
    GameObject* stain = nullptr;
    scene.Build([&] {
        stain = scene.CreateObject("effect_xuehen");
        stain->SetActive(false);
        auto* main = stain->AddComponent<MeshRenderer>();
        AddStainSplash(*stain, *main, 3.0f);
        AddWallSplash(*stain);
        splash = stain->Find("wallSplash")->GetComponent<MeshRenderer>();
    });
    stain->localPosition({8.5f, 0.5f, 30.0f});
    stain->SetActive(true);
    scene.Tick(kFrame);
    ASSERT_TRUE(splash->drawShape);
    EXPECT_NEAR(splash->gameObject()->position().x, kSideWallFace, 0.05f);
    // Its thin axis across the road: it lies flat on the wall.
    const Vector3 across = splash->gameObject()->rotation() * Vector3::Up();
    EXPECT_NEAR(std::abs(across.x), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(splash->color.a, 1.0f);
    for (int i = 0; i < static_cast<int>(2.5f / kFrame); ++i) scene.Tick(kFrame);
    EXPECT_LT(splash->color.a, 0.6f);
    EXPECT_GT(splash->color.a, 0.0f);
    for (int i = 0; i < static_cast<int>(0.6f / kFrame); ++i) scene.Tick(kFrame);
    EXPECT_EQ(splash->color.a, 0.0f);

    // The pool puts it down in the middle of the road next: no splash on any wall.
    stain->SetActive(false);
    stain->localPosition({0.0f, 0.5f, 30.0f});
    stain->SetActive(true);
    scene.Tick(kFrame);
    EXPECT_FALSE(splash->drawShape);
}

}  // namespace
}  // namespace zp
