/*
 * Plays the on-screen video that stands in for a phone's rewarded ad, in the full game scene with
 * a Development host. A request made through AdControl opens the overlay, frames are stepped to
 * run its countdown, and the reward and close callbacks bump two counters. The host must be
 * swapped before the scene starts and put back after it is torn down.
 */
#include "host/StandInVideo.h"

#include <gtest/gtest.h>

#include "host/AdControl.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

// The whole scene against the development host, as the window plays it.
class StandInVideoTest : public testing::GameFixture {
protected:
    void SetUp() override {
        AndroidControl::Depose();
        Host::Set(&development);
        Start();
        // A couple of frames let the scene come up before the instance is read.
        Frames(2);
        video = StandInVideo::Instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use video
        // without checking it.
        ASSERT_NE(video, nullptr);
        ASSERT_FALSE(OverlayShown()) << "no video asked for yet";
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The development host belongs to this class and is destroyed before the base fixture, so
        // the global pointer goes back to the fixture's own host first.
        Host::Set(&host);
        AndroidControl::Depose();
    }

    void Request() {
        AdControl::Instance().ShowRwAd("kt_video", [this] { ++rewards; }, [this] { ++closes; }, nullptr);
    }
    // Converts to 60 frames a second, adding a half so a product just under a whole number isn't
    // cut down: 5.2 s gives 312 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Asks for activity in the hierarchy, so an overlay under a hidden parent counts as hidden
    // too.
    bool OverlayShown() const { return video->overlay && video->overlay->activeInHierarchy(); }

    RecordingHost development{HostPlatform::Development};
    StandInVideo* video = nullptr;
    int rewards = 0, closes = 0;
};

TEST_F(StandInVideoTest, TheRewardComesOnlyWhenTheCountdownEnds) {
    Request();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(video->countdown->text, "5");
    Seconds(2.0f);
    EXPECT_EQ(rewards, 0) << "not at once";
    EXPECT_EQ(video->countdown->text, "3");
    // 2.0 + 3.2 = 5.2 s in all, just past the five-second count.
    Seconds(3.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(OverlayShown());
    Seconds(6.0f);
    EXPECT_EQ(rewards, 1) << "a video pays once";
    EXPECT_EQ(development.CountOf("showRwAd"), 0u) << "no phone was asked";
}

TEST_F(StandInVideoTest, ClosingGivesTheRewardUpAndAPausedGameStillCountsDown) {
    Request();
    Seconds(1.0f);
    video->closeButton->Press();
    EXPECT_FALSE(OverlayShown());
    // Longer than the 4 s that were left, so a reward that was merely late would show up here.
    Seconds(6.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    // The dialogs that offer videos stop the game's time: the count runs on real time.
    scene->time().timeScale = 0.0f;
    // The counters run on from the first video, so the 1 expected below is this second video's
    // reward alone.
    Request();
    Seconds(5.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace zp
