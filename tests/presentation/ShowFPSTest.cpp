#include "presentation/ShowFPS.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/ImmediateGui.h"
#include "support/AllocationCounter.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Frames of 1/64 s of real time (exact in binary), whatever the game's time
// does, on a real clock the test steps.
class FrameRate : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        scene.Build([&] { display = scene.CreateObject("ShowFPS")->AddComponent<ShowFPS>(); });
    }

    RunSettings Settings() {
        RunSettings settings = testing::TestRunSettings();
        settings.realClock = [this] { return clock; };
        return settings;
    }

    void Frames(int n, double realSeconds = kFrame) {
        for (int i = 0; i < n; ++i) {
            clock += realSeconds;
            scene.Tick(1.0f / 60.0f);
        }
    }

    std::span<const ImmediateGui::Label> Pass() { return ImmediateGui::For(scene).RunPass(); }

    double clock = 0;
    testing::FreshRun run{Settings()};
    Scene scene;
    ShowFPS* display = nullptr;
};

TEST_F(FrameRate, CountsFramesOverWindowsOfHalfASecondOfRealTime) {
    // The first frame opens the window (at 1/64 s) and counts itself; the
    // frame that passes 0.5 s closes it.
    Frames(33);
    EXPECT_FLOAT_EQ(display->m_fps, 0.0f);
    EXPECT_EQ(display->m_frames, 33);
    Frames(1);
    EXPECT_FLOAT_EQ(display->m_fps, 34.0f / (33.0f / 64.0f));
    EXPECT_EQ(display->m_frames, 0);
    Frames(33);
    EXPECT_FLOAT_EQ(display->m_fps, 64.0f);

    // Game time stands still in a dialog; the display counts on.
    scene.time().timeScale = 0;
    Frames(33, 2 * kFrame);
    EXPECT_FLOAT_EQ(display->m_fps, 32.0f);
}

TEST_F(FrameRate, ShowsItsRedLabelInTheImmediatePassOnlyWhileOn) {
    Frames(67);
    const auto labels = Pass();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "FPS:64.00");
    EXPECT_EQ(labels[0].fontSize, 40);
    EXPECT_EQ(labels[0].color, (Color{1, 0, 0, 1}));

    display->SetEnabled(false);
    Frames(200);
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(display->m_frames, 0) << "frames counted while off";
}

TEST_F(FrameRate, SwitchedOnAgainItMeasuresAFreshWindow) {
    Frames(67);
    display->SetEnabled(false);
    clock += 10.0;  // ten seconds off
    display->SetEnabled(true);
    Frames(33);
    EXPECT_FLOAT_EQ(display->m_fps, 64.0f) << "not a rate over the time it was off";
}

TEST_F(FrameRate, FramesAndPassesAllocateNothingOnceRunning) {
    Frames(70);
    Pass();
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        Pass();
    }
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(ImmediateGui::For(scene).labels().size(), 1u);
}

}  // namespace
}  // namespace zp
