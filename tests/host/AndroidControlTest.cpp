/*
 * Drives the ad and analytics bridge from both ends. Requests go in through AdControl or
 * AndroidControl and are read back from a RecordingHost, while the phone's answers are played by
 * passing message names to AndroidHelper::Receive. The callbacks of a request wait in
 * AndroidControl between the two, so the order of requests and answers decides what is paid.
 * Because that state is shared through singletons, the tests depose AndroidControl before and
 * after use.
 */
#include "host/AndroidControl.h"

#include <gtest/gtest.h>

#include "host/AdControl.h"
#include "host/AndroidHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"
#include "support/RecordingHost.h"

namespace zp {
namespace {

class AndroidControlTest : public ::testing::Test {
protected:
    // The instance is dropped before the helper is made, so a callback left waiting by an earlier
    // test cannot be answered in this one.
    void SetUp() override {
        AndroidControl::Depose();
        helper = scene.CreateObject("AndroidHelper")->AddComponent<AndroidHelper>();
    }
    void TearDown() override { AndroidControl::Depose(); }

    // Declared ahead of run, which is given its address. Members are destroyed in reverse order,
    // so the host outlives the run that points at it.
    RecordingHost phone;
    testing::FreshRun run{testing::TestRunSettings(&phone)};
    Scene scene;
    // Owned by the scene; this is a borrowed pointer.
    AndroidHelper* helper = nullptr;
};

TEST_F(AndroidControlTest, RequestsReachTheHostWithTheirPlacement) {
    AdControl::Instance().ShowSplash("splash");
    AdControl::Instance().ShowIntAd("", nullptr, nullptr);
    AdControl::Instance().ShowRwAd("up_video", nullptr, nullptr, nullptr);
    // Fatal on purpose: the lines below index the calls, which would read past the end if one were
    // absent.
    ASSERT_EQ(phone.calls.size(), 3u);
    EXPECT_EQ(phone.calls[0], (RecordingHost::CallRecord{"showSplash", {"splash"}}));
    EXPECT_EQ(phone.calls[1], (RecordingHost::CallRecord{"showIntAd", {}}));  // empty placement: no argument
    EXPECT_EQ(phone.calls[2], (RecordingHost::CallRecord{"showRwAd", {"up_video"}}));
}

// A phone may answer one video twice, or close it after the reward: every
// rewarded video pays once.
TEST_F(AndroidControlTest, ARewardedVideoPaysOnceWhateverTheHostAnswersAfter) {
    // Each row pairs a second answer with the debug line it should leave. The error line is also
    // written when an error callback is waiting, so in that row it is the zero error count that
    // shows the callback is gone.
    const char* laterAnswers[][2] = {{"AdCompleteCallback", "AdCompleteCallback is null"},
                                     {"AdCloseCallback", "AdCloseCallback is null"},
                                     {"AdErrorCallback", "AndroidControl call Fail"}};
    for (const auto& [answer, logged] : laterAnswers) {
        SCOPED_TRACE(answer);
        int rewards = 0, closes = 0, errors = 0;
        // The callbacks hold references to counters that live for a single pass, so each pass
        // makes a request of its own.
        AdControl::Instance().ShowRwAd("level_fail_video", [&] { ++rewards; }, [&] { ++closes; }, [&] { ++errors; });
        EXPECT_TRUE(helper->Receive("AdCompleteCallback"));
        // Clearing here means the line looked for below can come only from the second answer.
        Log::Clear();
        EXPECT_TRUE(helper->Receive(answer));
        EXPECT_EQ(rewards, 1);
        // The complete drops the close and error callbacks along with its own, so a late close or
        // error reaches nobody.
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(errors, 0);
        EXPECT_TRUE(Log::Contains(LogLevel::Debug, logged));
    }
    // A new request is answered as usual.
    int rewards = 0;
    AdControl::Instance().ShowRwAd("gun_video", [&] { ++rewards; }, nullptr, nullptr);
    helper->Receive("AdCompleteCallback");
    EXPECT_EQ(rewards, 1);
}

// Some phones tell the reward after the video is shut: a close that comes
// before the complete of the same video loses nothing, and it still pays once.
TEST_F(AndroidControlTest, ACloseBeforeTheCompleteOfTheSameVideoStillPays) {
    int rewards = 0, closes = 0;
    AdControl::Instance().ShowRwAd("level_win_video", [&] { ++rewards; }, [&] { ++closes; }, nullptr);
    helper->Receive("AdCloseCallback");
    helper->Receive("AdCompleteCallback");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);
    // Both callbacks are used up by now, so a second round of the same two answers must leave both
    // counts at 1.
    helper->Receive("AdCloseCallback");
    helper->Receive("AdCompleteCallback");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);
}

// The interstitial is asked for without callbacks, yet the two slots fare differently: the video's
// complete is gone, while its close still runs. A close is therefore credited to the video even
// though the interstitial was requested last.
TEST_F(AndroidControlTest, InterstitialAfterVideoKeepsTheVideosCloseSlot) {
    int closes = 0, completes = 0;
    AdControl::Instance().ShowRwAd("gun_video", [&] { ++completes; }, [&] { ++closes; }, nullptr);
    AdControl::Instance().ShowIntAd("level_win", nullptr, nullptr);
    helper->Receive("AdCloseCallback");
    helper->Receive("AdCompleteCallback");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "AdCompleteCallback is null"));
}

TEST_F(AndroidControlTest, ErrorAndSkipAreLoggedAndForwarded) {
    int errors = 0;
    // The third argument is the complete callback, left out here, and the fourth is the error
    // callback.
    AndroidControl::Instance().CallAndroidFunc("showRwAd", "x", nullptr, [&] { ++errors; });
    helper->Receive("AdErrorCallback");
    helper->Receive("AdSkipCallback");
    EXPECT_EQ(errors, 1);
    // Error and skip write the same text, so two lines are expected although the error callback
    // has run once.
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) { return l.text == "AndroidControl call Fail"; }),
              2);
    // Receive answers false for a message name it doesn't know, which tells it apart from a known
    // message with no callback waiting.
    EXPECT_FALSE(helper->Receive("NoSuchMessage"));
}

TEST_F(AndroidControlTest, AnalyticsEventSendsValueOnlyWhenPresent) {
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", "um_plus_game_moshi", "");
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", "um_plus_game_moshi");
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", "um_plus_game_startlevel", "3");
    ASSERT_EQ(phone.calls.size(), 3u);
    EXPECT_EQ(phone.calls[0].args, (std::vector<std::string>{"um_plus_game_moshi"}));
    EXPECT_EQ(phone.calls[1].args, (std::vector<std::string>{"um_plus_game_moshi"}));
    // With a value the host gets two arguments, the event name first.
    EXPECT_EQ(phone.calls[2].args, (std::vector<std::string>{"um_plus_game_startlevel", "3"}));
}

TEST(AndroidControlPlatforms, DevelopmentCompletesAtOnceAndOtherPhonesStayQuiet) {
    // The expected outcome per platform: rewards paid without any answer from a phone, and
    // showRwAd calls that reach the host. Android pays 0 here because no answer is ever played;
    // its request merely arrives.
    struct Case {
        HostPlatform platform;
        int expectRewards;
        std::size_t expectCalls;
    };
    for (Case c : {Case{HostPlatform::Development, 1, 0}, Case{HostPlatform::IOS, 0, 0},
                   Case{HostPlatform::Android, 0, 1}}) {
        // A new instance per case, so no state from the previous platform carries over.
        AndroidControl::Depose();
        RecordingHost host(c.platform);
        Host::Set(&host);
        int rewards = 0;
        AdControl::Instance().ShowRwAd("kt_video", [&] { ++rewards; }, nullptr, nullptr);
        AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", "um_plus_game_one", "GameOne");
        EXPECT_EQ(rewards, c.expectRewards);
        // Analytics go to phones only.
        EXPECT_EQ(host.CountOf("UMOnEvent"), c.platform == HostPlatform::Android ? 1u : 0u);
        EXPECT_EQ(host.CountOf("showRwAd"), c.expectCalls);
        // The host is a local of this pass, so the global pointer must be cleared before it goes
        // out of scope.
        Host::Set(nullptr);
    }
    AndroidControl::Depose();
}

}  // namespace
}  // namespace zp
