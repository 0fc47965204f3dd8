#include "scene/WallSplash.h"

#include <cmath>
#include <string>
#include <vector>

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
    // z 24: the middle of the third house front on each side.
    for (const Case c : {Case{0.0f, false, 0}, Case{-5.0f, false, 0}, Case{7.0f, true, 1}, Case{-9.5f, true, -1},
                         Case{10.4f, true, 1}}) {
        const auto mark = WallMarkFor({c.x, 0.5f, 24.0f});
        ASSERT_EQ(mark.has_value(), c.lands) << "x " << c.x;
        if (!mark) continue;
        EXPECT_EQ(mark->side, c.side);
        EXPECT_NEAR(std::abs(mark->at.x), kSideWallFace, 0.05f) << "x " << c.x;  // on the face
        EXPECT_LT(std::abs(mark->at.x), kSideWallFace) << "x " << c.x;            // in front of it
        EXPECT_EQ(mark->at.z, 24.0f);
        EXPECT_GT(mark->at.y, 0.0f);
    }
    EXPECT_GT(WallMarkFor({9.5f, 0.5f, 4.0f})->size, WallMarkFor({7.5f, 0.5f, 4.0f})->size);
}

// The house fronts stand 8.5 m long every 10 m (from z -0.25 to 8.25,
// 9.75 to 18.25, ...): a death beside an alley splashes no wall, and one
// beside a front's end puts all of its spatter on the front.
TEST(WallMarkFor, LeavesTheAlleysBareAndKeepsTheSpatterOnTheFront) {
    const float spatter = 0.72f;  // the reach of the drops along the road, in the splash's sizes
    struct Case {
        float z;
        bool lands;
    };
    for (const Case c : {Case{9.0f, false}, Case{19.2f, false}, Case{8.1f, true}, Case{9.9f, true}, Case{-0.2f, true},
                         Case{58.1f, true}, Case{59.0f, false}}) {
        const auto mark = WallMarkFor({-9.5f, 0.5f, c.z});
        ASSERT_EQ(mark.has_value(), c.lands) << "z " << c.z;
        if (!mark) continue;
        const float middle = std::round((c.z - 4.0f) / 10.0f) * 10.0f + 4.0f;
        EXPECT_LE(std::abs(mark->at.z - middle) + spatter * mark->size, 4.25f + 1e-4f) << "z " << c.z;
        EXPECT_LT(std::abs(mark->at.z - c.z), 1.2f) << "z " << c.z;
    }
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
    stain->localPosition({8.5f, 0.5f, 34.0f});
    stain->SetActive(true);
    scene.Tick(kFrame);
    ASSERT_TRUE(splash->drawShape);
    const float splashX = splash->gameObject()->position().x;
    EXPECT_NEAR(splashX, kSideWallFace, 0.05f);
    // Its thin axis across the road: it lies flat on the wall.
    const Vector3 across = splash->gameObject()->rotation() * Vector3::Up();
    EXPECT_NEAR(std::abs(across.x), 1.0f, 1e-4f);
    // The spatter round it and the drips under it, flat on the wall too, a
    // little further off it than the splash (never at its depth), some below.
    std::vector<MeshRenderer*> drops;
    for (int i = 0; i < WallSplash::kDrops; ++i) {
        GameObject* drop = stain->Find("wallDrop" + std::to_string(i));
        ASSERT_NE(drop, nullptr) << i;
        drops.push_back(drop->GetComponent<MeshRenderer>());
    }
    int below = 0;
    for (MeshRenderer* drop : drops) {
        EXPECT_TRUE(drop->drawShape);
        const Vector3 at = drop->gameObject()->position();
        EXPECT_LT(at.x, splashX - 0.01f);
        EXPECT_GT(at.x, splashX - 0.03f);
        EXPECT_NEAR(std::abs((drop->gameObject()->rotation() * Vector3::Up()).x), 1.0f, 1e-4f);
        below += at.y < splash->gameObject()->position().y - 0.3f ? 1 : 0;
    }
    EXPECT_GE(below, 2) << "no drips run down from the splash";
    EXPECT_FLOAT_EQ(splash->color.a, 1.0f);
    for (int i = 0; i < static_cast<int>(2.5f / kFrame); ++i) scene.Tick(kFrame);
    EXPECT_LT(splash->color.a, 0.6f);
    EXPECT_GT(splash->color.a, 0.0f);
    for (MeshRenderer* drop : drops) EXPECT_FLOAT_EQ(drop->color.a, splash->color.a);
    for (int i = 0; i < static_cast<int>(0.6f / kFrame); ++i) scene.Tick(kFrame);
    EXPECT_EQ(splash->color.a, 0.0f);
    for (MeshRenderer* drop : drops) EXPECT_EQ(drop->color.a, 0.0f);

    // The pool puts it down in the middle of the road next: no splash on any wall.
    stain->SetActive(false);
    stain->localPosition({0.0f, 0.5f, 30.0f});
    stain->SetActive(true);
    scene.Tick(kFrame);
    EXPECT_FALSE(splash->drawShape);
    for (MeshRenderer* drop : drops) EXPECT_FALSE(drop->drawShape);
}

}  // namespace
}  // namespace zp
