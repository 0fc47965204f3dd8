#include "economy/OfflineReward.h"

#include <chrono>
#include <limits>
#include <string>

#include "economy/OffAction.h"
#include "economy/OfflineDialog.h"
#include "flow/UIManager.h"
#include "platform/core/Run.h"
#include "platform/ui/Text.h"
#include "shop/ShopFixture.h"

namespace zp {
namespace {

using std::chrono::seconds;
using Clock = std::chrono::system_clock;

TEST(OfflineRewardRule, WholeTenSecondUnitsUpToFourHoursAndNothingForAClockSetBack) {
    struct Case {
        std::int32_t saved;
        std::int64_t away;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0, 95, 18},                                          // 9 units of 2
        {0, 5 * 3600, 2880},                                  // the cap, 1440 units
        {0, 25 * 3600, 2880},                                 // days count, still the cap
        {0, 9, 0},                                            // not a whole unit
        {100, -3600, 100},                                    // a clock set back adds nothing and takes nothing
        {100, std::numeric_limits<std::int64_t>::min(), 100},
        {0, std::numeric_limits<std::int64_t>::max(), 2880},  // a clock set far forward: the cap
        {5000, 60, 2880},                                     // an old remainder is cut to the cap too
        {2870, 95, 2880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        EXPECT_EQ(OfflineReward::Accrue(c.saved, c.away, 2), c.expected);
    }
    // Whatever two moments the clock and the save give, the difference is whole seconds without overflow.
    EXPECT_GT(OfflineReward::SecondsBetween(Clock::time_point::min(), Clock::time_point::max()), 0);
    EXPECT_LT(OfflineReward::SecondsBetween(Clock::time_point::max(), Clock::time_point::min()), 0);
}

// The start screen on level 9 (2 coins a unit), its clock under the test's hand.
class Offline : public testing::ShopFixture {
protected:
    static constexpr Clock::time_point kNow{seconds{1800000000}};

    void Away(std::int64_t secondsAway, std::int32_t pending, int coins = 0) {
        Run::Get().wallClock([] { return kNow; });
        save.store().SetDateTime(OfflineReward::TimeKey, kNow - seconds{secondsAway});
        save.store().Set(OfflineReward::OfflineCoinsKey, pending);
        StartWith(9, coins);
        button = scene->FindObjectOfType<OffAction>();
        dialog = scene->FindObjectOfType<OfflineDialog>();
        reward = scene->FindObjectOfType<OfflineReward>();
        ASSERT_TRUE(button && dialog && reward);
    }
    int SavedCoins() { return save.store().Get(GameData::PlayerString, PlayerInfo{}).playerCoins; }

    OffAction* button = nullptr;
    OfflineDialog* dialog = nullptr;
    OfflineReward* reward = nullptr;
};

TEST_F(Offline, TheTimeAwayFillsTheButtonAndTheClockSetBackAddsNothing) {
    Away(95, 0);
    EXPECT_EQ(reward->offlineCoins, 18);
    EXPECT_EQ(button->allOfflineReward, 18);
    EXPECT_EQ(button->selfText->text, "18");
    scene.reset();
    save.Reopen();
    Away(-7200, 40);
    EXPECT_EQ(button->allOfflineReward, 40);
}

TEST_F(Offline, UpToHalfAnHourIsPaidAtOnceAndSaved) {
    Away(0, 360, 5);
    ASSERT_TRUE(Press("OffAction", "OffAction"));
    EXPECT_FALSE(dialog->Shown());
    Seconds(1.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, 365);
    EXPECT_EQ(SavedCoins(), 365);
    EXPECT_EQ(reward->offlineCoins, 0);
    EXPECT_EQ(button->allOfflineReward, 0);
    // Nothing pending: another press does nothing.
    ASSERT_TRUE(Press("OffAction", "OffAction"));
    Seconds(1.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, 365);
}

TEST_F(Offline, MoreOpensTheDialogThatPaysOnceOrThreeTimesAfterTheVideo) {
    Away(0, 361);
    ASSERT_TRUE(Press("OffAction", "OffAction"));
    ASSERT_TRUE(dialog->Shown());
    EXPECT_EQ(dialog->receiveText->text, "361");
    EXPECT_EQ(dialog->tripleText->text, "1083");
    // A closed video pays nothing; the dialog stays.
    ASSERT_TRUE(Press("OfflineDialog", "triple"));
    Answer("AdCloseCallback");
    Seconds(1.1f);
    EXPECT_TRUE(dialog->Shown());
    EXPECT_EQ(GameData::playerInfo.playerCoins, 0);
    ASSERT_TRUE(Press("OfflineDialog", "triple"));
    Answer("AdCompleteCallback");
    EXPECT_FALSE(dialog->Shown());
    Seconds(1.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, 1083);
    EXPECT_EQ(SavedCoins(), 1083);
    EXPECT_EQ(reward->offlineCoins, 0);
}

TEST_F(Offline, CollectingOncePaysThePendingAmount) {
    Away(0, 2000, 10);
    ASSERT_TRUE(Press("OffAction", "OffAction"));
    ASSERT_TRUE(Press("OfflineDialog", "receive"));
    Seconds(1.1f);
    EXPECT_EQ(SavedCoins(), 2010);
    EXPECT_EQ(button->allOfflineReward, 0);
}

// The coins of the way taken show while the dialog pays, over the start
// screen the dialog gives back, and go with the payment.
TEST_F(Offline, ThePayoutCoinsShowWhileTheDialogPays) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "three times" : "once");
        TearDown();
        Away(0, 2000);
        ASSERT_TRUE(Press("OffAction", "OffAction"));
        if (video) {
            ASSERT_TRUE(Press("OfflineDialog", "triple"));
            Answer("AdCompleteCallback");
        } else {
            ASSERT_TRUE(Press("OfflineDialog", "receive"));
        }
        const GameObject* coins = (video ? dialog->doubleCoinContent : dialog->haploidCoinContent).Get();
        auto shown = [&] {
            int n = 0;
            for (std::size_t i = 0; i < coins->childCount(); ++i) n += coins->GetChild(i)->activeInHierarchy() ? 1 : 0;
            return n;
        };
        EXPECT_FALSE(dialog->Shown());
        EXPECT_EQ(shown(), static_cast<int>(coins->childCount()));
        EXPECT_GT(shown(), 0);
        Seconds(1.1f);
        EXPECT_EQ(shown(), 0) << "gone with the payment";
        EXPECT_EQ(SavedCoins(), video ? 6000 : 2000);
    }
}

// The coins are the player's from the moment they are taken: leaving the
// start screen while the payout coins still fly loses none of them, and
// the next visit has nothing pending to pay twice.
TEST_F(Offline, TakingPaysInFullWhenTheStartScreenIsLeftAtOnce) {
    struct Case {
        const char* way;
        std::int32_t pending;
        int expected;
    };
    const Case cases[] = {{"direct", 300, 300}, {"receive", 2000, 2000}, {"triple", 2000, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        TearDown();
        Away(0, c.pending);
        ASSERT_TRUE(Press("OffAction", "OffAction"));
        if (std::string(c.way) == "receive") {
            ASSERT_TRUE(Press("OfflineDialog", "receive"));
        }
        if (std::string(c.way) == "triple") {
            ASSERT_TRUE(Press("OfflineDialog", "triple"));
            Answer("AdCompleteCallback");
        }
        Seconds(0.2f);
        ASSERT_TRUE(Press("UIButtons", "startGame"));
        Seconds(2.0f);
        EXPECT_EQ(GameData::playerInfo.playerCoins, c.expected);
        EXPECT_EQ(SavedCoins(), c.expected);
        EXPECT_EQ(save.store().Get<std::int32_t>(OfflineReward::OfflineCoinsKey, -1), 0) << "nothing left to pay";
    }
}

TEST_F(Offline, TheRingAddsAUnitEveryTenSecondsAndLeavingSavesAmountAndMoment) {
    Away(0, 0);
    Seconds(10.05f);
    EXPECT_EQ(button->allOfflineReward, 2);
    Seconds(10.0f);
    EXPECT_EQ(reward->offlineCoins, 4);
    // The battle begins: the start screen closes.
    Run::Get().AdvanceClock(seconds{30});
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    EXPECT_EQ(save.store().Get<std::int32_t>(OfflineReward::OfflineCoinsKey, -1), 4);
    EXPECT_EQ(save.store().GetDateTime(OfflineReward::TimeKey, Clock::time_point{}), kNow + seconds{30});
}

}  // namespace
}  // namespace zp
