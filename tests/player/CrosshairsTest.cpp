/*
 * Checks the crosshair's shot animation and its point colours in a small scene that is stepped by
 * hand, 0.02 s at a time. The fixture builds the crosshair with four child images and ticks once.
 * The tests then call FireAnimation, advance time and compare the side marks with the -40 and 40
 * they were built at. Checks made straight after a call, with no tick between, see its immediate
 * effect.
 */
#include "player/Crosshairs.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zp {
namespace {

constexpr float kFrame = 0.02f;

class WeaponCrosshairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([&] {
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* root = scene.CreateObject("Crosshair", canvas);
            root->AddComponent<RectTransform>();
            crosshair = root->AddComponent<Crosshairs>();
            crosshair->jumpTime = 0.2f;
            crosshair->twinkleTime = 0.1f;
            crosshair->point = Child(root, "point");
            crosshair->cross = Child(root, "cross");
            // Off from the start, so a cross seen enabled later was switched on by FireAnimation.
            crosshair->cross->SetEnabled(false);
            crosshair->iconLeft = Child(root, "iconLeft");
            crosshair->iconLeft->gameObject()->localPosition({-40, 0, 0});
            crosshair->iconRight = Child(root, "iconRight");
            crosshair->iconRight->gameObject()->localPosition({40, 0, 0});
        });
        scene.Tick(kFrame);
    }

    Image* Child(GameObject* parent, const char* name) {
        GameObject* object = scene.CreateObject(name, parent);
        object->AddComponent<RectTransform>();
        auto* image = object->AddComponent<Image>();
        image->raycastTarget = false;
        return image;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 / 0.02 may come out just under 5 in
        // floats, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Tick(kFrame);
    }

    float LeftX() const { return crosshair->iconLeft->gameObject()->localPosition().x; }
    float RightX() const { return crosshair->iconRight->gameObject()->localPosition().x; }

    Scene scene;
    Crosshairs* crosshair = nullptr;
};

TEST_F(WeaponCrosshairsTest, AShotFlashesTheCrossAndMovesTheMarksOutAndBack) {
    crosshair->FireAnimation(0.12f);
    EXPECT_TRUE(crosshair->cross->enabled());
    Run(0.1f);
    // Half-way: both marks 20 pixels out.
    EXPECT_NEAR(LeftX(), -60.0f, 0.5f);
    EXPECT_NEAR(RightX(), 60.0f, 0.5f);
    // twinkleTime is 0.1 s, so the flash is over while the marks, on a 0.2 s jump, are at their
    // widest.
    EXPECT_FALSE(crosshair->cross->enabled());
    Run(0.12f);
    EXPECT_FLOAT_EQ(LeftX(), -40.0f);
    EXPECT_FLOAT_EQ(RightX(), 40.0f);
}

// Under sustained fire each shot comes while the marks are still out: they
// must keep coming back to where they were built, not creep outwards.
TEST_F(WeaponCrosshairsTest, MarksReturnToTheirBuiltPlacesHoweverFastTheShotsCome) {
    crosshair->FireAnimation(0.12f);
    Run(0.04f);  // 8 pixels out
    crosshair->FireAnimation(0.12f);
    // Longer than a whole 0.2 s jump counted from the second shot. Had that shot taken the
    // displaced marks as home, they would settle at -48 and 48.
    Run(0.22f);
    EXPECT_FLOAT_EQ(LeftX(), -40.0f);
    EXPECT_FLOAT_EQ(RightX(), 40.0f);

    // Three seconds of automatic fire, a shot every 0.06 s.
    float widest = 0;
    for (int shot = 0; shot < 50; ++shot) {
        crosshair->FireAnimation(0.06f);
        for (int i = 0; i < 3; ++i) {
            scene.Tick(kFrame);
            // Sampled after every frame, because a creep outwards could peak between shots.
            widest = std::max(widest, RightX() - LeftX());
        }
    }
    // The marks are built 80 apart and each may go 20 out, so 120 is the limit; 0.01 allows for
    // float error.
    EXPECT_LE(widest, 80.0f + 2 * 20.0f + 0.01f) << "never more than 20 pixels out each";
    Run(0.3f);
    EXPECT_FLOAT_EQ(LeftX(), -40.0f);
    EXPECT_FLOAT_EQ(RightX(), 40.0f);
}

TEST_F(WeaponCrosshairsTest, PointColoursAndHidingEndsTheFlash) {
    // Plain functions: the sanitizer build misreads calls through member-function pointers.
    struct Case {
        void (*operation)(Crosshairs&);
        Color color;
    };
    const Case cases[] = {{[](Crosshairs& c) { c.ShowRead(); }, Color::Red()},
                          {[](Crosshairs& c) { c.ShowNormal(); }, Color::White()},
                          {[](Crosshairs& c) { c.RedPoint(); }, Color::Red()},
                          {[](Crosshairs& c) { c.WhitePoint(); }, Color::White()}};
    for (const Case& c : cases) {
        c.operation(*crosshair);
        EXPECT_EQ(crosshair->point->color, c.color);
    }
    crosshair->FireAnimation(0.12f);
    // Hidden in mid-flash with no tick, so it is not elapsed time that ends the flash. Showing the
    // crosshair again must not bring back a lit cross.
    crosshair->Hide();
    EXPECT_FALSE(crosshair->gameObject()->activeSelf());
    EXPECT_FALSE(crosshair->crossFlashing());
    crosshair->Show();
    EXPECT_FALSE(crosshair->cross->enabled());
}

}  // namespace
}  // namespace zp
