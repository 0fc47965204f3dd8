#include "scene/PostHitReaction.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(PostHitReactionSize, FollowsTheBlowFromAVisibleLeastToACap) {
    EXPECT_EQ(PostHitReaction::Size(0, 10), 0.0f);
    float last = 0;
    for (int blow : {1, 2, 3}) {
        const float size = PostHitReaction::Size(blow, 10);
        EXPECT_GT(size, last) << "blow " << blow;
        last = size;
    }
    EXPECT_GE(PostHitReaction::Size(1, 100), 0.3f);  // a scratch still shows
    EXPECT_EQ(PostHitReaction::Size(5, 10), 1.0f);
    EXPECT_EQ(PostHitReaction::Size(50, 10), 1.0f);
}

// The post with its hit points (a player that does not run), the camera and
// the vignette on the HUD.
class PostHitReactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([this] {
            GameObject* post = scene.CreateObject("Player");
            post->SetActive(false);
            player = post->AddComponent<Player>();
            player->maxHp = player->hp = 10;
            camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
            GameObject* hud = scene.CreateObject("HUD");
            vignette = hud->AddComponent<Image>();
            vignette->SetEnabled(false);
            reaction = hud->AddComponent<PostHitReaction>();
            reaction->player = player;
            reaction->vignette = vignette;
        });
        scene.Tick(kFrame);
    }
    // The largest jolt and vignette of a loss of `blow`, then its end.
    std::pair<float, float> Hit(int blow) {
        player->hp -= blow;
        float jolt = 0, alpha = 0;
        for (int i = 0; i < static_cast<int>(PostHitReaction::kSeconds / kFrame) + 2; ++i) {
            scene.Tick(kFrame);
            jolt = std::max(jolt, camera->shakeOffset.Magnitude());
            if (vignette->enabled()) alpha = std::max(alpha, vignette->color.a);
        }
        return {jolt, alpha};
    }

    testing::FreshRun run;
    Scene scene;
    Player* player = nullptr;
    Camera* camera = nullptr;
    Image* vignette = nullptr;
    PostHitReaction* reaction = nullptr;
};

TEST_F(PostHitReactionTest, ABiggerBlowJoltsHarderAndRedderAndBothEnd) {
    const auto [smallJolt, smallRed] = Hit(1);
    EXPECT_GT(smallJolt, 0.01f);
    EXPECT_GT(smallRed, 0.2f);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(camera->shakeOffset, Vector3::Zero());
    const auto [bigJolt, bigRed] = Hit(4);
    EXPECT_GT(bigJolt, smallJolt * 1.5f);
    EXPECT_GT(bigRed, smallRed);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(camera->shakeOffset, Vector3::Zero());
}

// The HUD's own wobble goes into the same shake: the jolt lies over it and
// takes only itself away.
TEST_F(PostHitReactionTest, TheJoltLiesOverAShakeWrittenByOthersAndLeavesIt) {
    const Vector3 hud{0.05f, 0, 0};
    player->hp -= 3;
    camera->shakeOffset = hud;
    scene.Tick(kFrame);
    EXPECT_NE(camera->shakeOffset, hud);
    for (int i = 0; i < 20; ++i) {
        camera->shakeOffset = hud;  // written afresh each frame, as the HUD does
        scene.Tick(kFrame);
    }
    EXPECT_EQ(camera->shakeOffset, hud);
}

TEST_F(PostHitReactionTest, GainingHitPointsShowsNothing) {
    player->hp = 8;
    scene.Tick(kFrame);
    ASSERT_TRUE(vignette->enabled());
    for (int i = 0; i < 30; ++i) scene.Tick(kFrame);
    player->hp = 10;  // healed
    scene.Tick(kFrame);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(reaction->size(), 0.0f);
}

}  // namespace
}  // namespace zp
