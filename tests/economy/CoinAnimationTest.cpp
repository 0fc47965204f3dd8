/*
 * Runs a HUD coin's animation step by step on a small canvas built by hand, without the rest of
 * the game. Showing the coin object starts its slide to the counter image; on arrival it starts
 * two particle bursts, hides itself and returns to its start. A jump called after showing comes
 * before the slide. The tests advance the scene in fixed steps and read the positions between
 * them.
 */
#include "economy/CoinAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;

// Both anchors sit at the same corner, so the anchored position is a plain offset from it and does
// not stretch with the canvas.
RectTransform* Place(GameObject* object, Vector2 at) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = at;
    rect->sizeDelta = {40, 40};
    return rect;
}

// A HUD coin and the counter it slides to, on one canvas.
class CoinAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(3);
        scene.Build([&] {
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* counter = scene.CreateObject("ImagePoint", canvas);
            Place(counter, {70, 1010});
            target = counter->AddComponent<Image>();
            coinObject = scene.CreateObject("Coin", canvas);
            coinRect = Place(coinObject, {960, 500});
            coinObject->AddComponent<Image>();
            coin = coinObject->AddComponent<CoinAnimation>();
            coin->image = target;
            coin->moveDuration = 0.5f;
            coin->coinParticle1 = scene.CreateObject("burst1")->AddComponent<ParticleSystem>();
            coin->coinParticle2 = scene.CreateObject("burst2")->AddComponent<ParticleSystem>();
            // The loop copies the references, but they still point at the same two systems. With
            // play on awake off, a playing burst can only come from the coin.
            for (const Ref<ParticleSystem>& p : {coin->coinParticle1, coin->coinParticle2}) p->playOnAwake = false;
            // Hidden until a test shows it, because becoming active is what starts the slide.
            coinObject->SetActive(false);
        });
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest step: 0.26 s gives 13 steps, and a quotient just
        // under a whole number loses none.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) scene.Tick(kStep);
    }

    // Declared before scene, so it is constructed first and destroyed after it.
    testing::FreshRuntimeRun run;
    Scene scene;
    Image* target = nullptr;
    GameObject* coinObject = nullptr;
    RectTransform* coinRect = nullptr;
    CoinAnimation* coin = nullptr;
};

TEST_F(CoinAnimationTest, AShownCoinSlidesToTheCounterBurstsThereAndWaitsAtItsStart) {
    coinObject->SetActive(true);
    EXPECT_EQ(coin->startPosition, Vector3(960, 500, 0));
    Run(0.26f);
    const Vector2 halfway = coinRect->ScreenPosition();
    // 13 of the 25 steps of the slide are done. The bounds are loose, so the test does not fix the
    // exact easing.
    EXPECT_LT(halfway.x, 900.0f);
    EXPECT_GT(halfway.y, 560.0f);
    // 28 steps now, 0.56 s in all, which is past the 0.5 s slide.
    Run(0.3f);
    EXPECT_FALSE(coinObject->activeSelf()) << "put away at the counter";
    EXPECT_TRUE(coin->coinParticle1->isPlaying() && coin->coinParticle2->isPlaying());
    EXPECT_EQ(coinRect->ScreenPosition(), Vector2(960, 500)) << "back at its start for the next time";
    // Shown again, it slides again.
    coinObject->SetActive(true);
    Run(0.6f);
    EXPECT_FALSE(coinObject->activeSelf());
}

TEST_F(CoinAnimationTest, AJumpHopsSidewaysWithinItsRangeThenSlides) {
    coin->min = 100.0f;
    coin->max = 150.0f;
    coin->jumpPower = 80.0f;
    coin->jumpDuration = 0.4f;
    coinObject->SetActive(true);
    // Must follow the activation: the hop takes the place of the slide that showing has just
    // begun.
    coin->Jump(1);
    Run(0.2f);
    const Vector2 top = coinRect->ScreenPosition();
    EXPECT_GT(top.y, 560.0f) << "in the air";
    Run(0.2f);
    const Vector2 landed = coinRect->ScreenPosition();
    // The hop goes right by 100 to 150 from x = 960, so it lands between 1060 and 1110, give or
    // take a pixel, at its old height.
    EXPECT_GE(landed.x, 960.0f + 100.0f - 1.0f);
    EXPECT_LE(landed.x, 960.0f + 150.0f + 1.0f);
    EXPECT_NEAR(landed.y, 500.0f, 1.0f);
    Run(0.6f);
    EXPECT_FALSE(coinObject->activeSelf()) << "then it slid to the counter";
}

}  // namespace
}  // namespace zp
