/*
 * Drives the three components of the weapon display in a bare scene, without the rest of the game:
 * the model switcher, the sliding row and the spinning model. Each test builds its objects inside
 * scene.Build and then acts on the component directly. Movement and rotation advance only when Run
 * ticks the scene, so a result is read after enough simulated time has passed.
 */
#include "shop/WeaponDisplay.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

class WeaponDisplay : public ::testing::Test {
protected:
    // Fixed ticks of 0.02 s, so 0.3 s makes 15. Rounding keeps a float product just under a whole
    // number from losing a tick.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) scene.Tick(0.02f);
    }
    // Declared before the scene, so it is set up first and torn down after the scene is gone.
    testing::FreshRun run;
    Scene scene;
};

TEST_F(WeaponDisplay, ShowIndexLeavesOnlyThatChildActive) {
    WeaponShow* show = nullptr;
    scene.Build([&] {
        GameObject* root = scene.CreateObject("WeaponShow");
        for (int i = 0; i < 4; ++i) root->CreateChild("child" + std::to_string(i));
        show = root->AddComponent<WeaponShow>();
    });
    show->ShowIndex(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(show->gameObject()->GetChild(i)->activeSelf(), i == 2) << i;
    // Through the property: a new value shows its child, the same value raises nothing.
    int raised = 0;
    Connection counter = show->indexChanged.Connect([&](int) { ++raised; });
    show->Index(1);
    show->Index(1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(show->gameObject()->GetChild(1)->activeSelf());
    EXPECT_FALSE(show->gameObject()->GetChild(2)->activeSelf());
}

TEST_F(WeaponDisplay, TheRowMovesAStepAtATimeWithinItsLimits) {
    WeaponContentMove* row = nullptr;
    scene.Build([&] {
        GameObject* root = scene.CreateObject("row");
        row = root->AddComponent<WeaponContentMove>();
        row->moveLenth = 100;
        row->moveDuration = 0.2f;
        row->minX = -100;
        row->maxX = 100;
        row->leftButton = scene.CreateObject("left")->AddComponent<Button>();
        row->rightButton = scene.CreateObject("right")->AddComponent<Button>();
    });
    // One press moves the row from 0 to -100 in 0.2 s; the 0.3 s run below leaves room for it to
    // finish and free the button.
    ASSERT_TRUE(row->leftButton->Press());
    EXPECT_FALSE(row->leftButton->interactable);  // one step at a time
    EXPECT_FALSE(row->leftButton->Press());
    Run(0.3f);
    EXPECT_NEAR(row->gameObject()->localPosition().x, -100, 1e-3);
    EXPECT_TRUE(row->leftButton->interactable);
    row->leftButton->Press();  // at the limit: nothing moves
    Run(0.3f);
    EXPECT_NEAR(row->gameObject()->localPosition().x, -100, 1e-3);
    // Two steps right, -100 to 0 to 100, end on the upper limit.
    row->rightButton->Press();
    Run(0.3f);
    row->rightButton->Press();
    Run(0.3f);
    EXPECT_NEAR(row->gameObject()->localPosition().x, 100, 1e-3);
}

TEST_F(WeaponDisplay, AModelSpinsAboutItsUpAxisKeepingItsTilt) {
    WeaponRotation* spin = nullptr;
    scene.Build([&] {
        GameObject* model = scene.CreateObject("model");
        model->localEulerAngles({20, 0, 0});
        spin = model->AddComponent<WeaponRotation>();
        spin->rotateSpeed = 90;
    });
    // 25 ticks of 1.8 degrees make 45. A tick too few would give 43.2, outside the tolerance of
    // one degree.
    Run(0.5f);
    const Vector3 angles = spin->gameObject()->localEulerAngles();
    EXPECT_NEAR(angles.x, 20, 0.1);
    EXPECT_NEAR(angles.y, 45, 1.0);
    EXPECT_NEAR(std::fmod(angles.z + 360.0f, 360.0f), 0, 0.1);
}

}  // namespace
}  // namespace zp
