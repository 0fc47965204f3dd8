#include "scene/CameraKick.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kFrame = 1.0f / 64.0f;

class CameraKickTest : public ::testing::Test {
protected:
    CameraKickTest() {
        GameObject* eye = scene.CreateObject("Main Camera");
        camera = eye->AddComponent<Camera>();
        eye->AddComponent<CameraKick>();
        scene.Tick(kFrame);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Tick(kFrame);
    }
    testing::FreshRuntimeRun run;
    Scene scene;
    Camera* camera = nullptr;
};

// The picture tips up at once, settles back within the kick's time, and a
// paused game (time scale 0) does not hold the kick.
TEST_F(CameraKickTest, KicksAtOnceAndSettlesBack) {
    scene.time().timeScale = 0;
    CameraKick::Kick(2.5f);
    scene.Tick(kFrame);
    EXPECT_GT(camera->kickPitch, 1.5f);
    EXPECT_LE(camera->kickPitch, 2.5f);
    const float first = camera->kickPitch;
    Run(CameraKick::kSeconds / 2);
    EXPECT_LT(camera->kickPitch, first);
    Run(CameraKick::kSeconds);
    EXPECT_FLOAT_EQ(camera->kickPitch, 0.0f);
}

TEST_F(CameraKickTest, TheStrongerOfTwoKicksHolds) {
    CameraKick::Kick(4.0f);
    CameraKick::Kick(1.0f);
    scene.Tick(kFrame);
    EXPECT_GT(camera->kickPitch, 3.0f);
}

TEST_F(CameraKickTest, NothingKicksWithoutTheComponent) {
    scene.Destroy(camera->gameObject());
    scene.Tick(kFrame);
    CameraKick::Kick(3.0f);  // no crash, nothing to kick
    SUCCEED();
}

}  // namespace
}  // namespace zp
