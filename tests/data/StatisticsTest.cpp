/*
 * Takes the play statistics through their cycle: a JSON text is placed in a temporary save, Load
 * turns it into Statistics::record, counting calls change the record in memory, and Save writes it
 * back. The record is static and shared, so the tests that use it call Load before counting or
 * checking. The last test stands apart and covers only how the panel formats shares, times and
 * kind names.
 */
#include "data/Statistics.h"

#include <string>

#include <gtest/gtest.h>

#include "flow/StatisticsPanel.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "support/FreshRun.h"
#include "support/TempSave.h"

namespace zp {
namespace {

class StatisticsTest : public ::testing::Test {
protected:
    testing::FreshRun run;
    testing::TempSave save;
};

TEST_F(StatisticsTest, ASavedValueIsReadBackWithEveryKindInOrder) {
    save.store().SetText(Statistics::StatisticsString,
                         R"({"weapons": [{"id": 1007, "shots": 10, "hits": 8, "headShots": 3}],
                             "kills": [{"qiality": 9, "kills": 4}, {"qiality": 1, "kills": 7}],
                             "bestKillStreak": 5, "levelsPassed": 2, "secondsPlayed": 61.5,
                             "coinsEarned": 900, "coinsSpent": 300})");
    Statistics::Load();
    const PlayerStatistics& s = Statistics::record;
    ASSERT_EQ(s.weapons.size(), 1u);
    EXPECT_EQ(s.weapons[0].shots, 10);
    ASSERT_EQ(s.kills.size(), 16u);
    // Kind k sits at index k - 1, whatever order the saved text used. Here 9 comes before 1 and
    // the other fourteen kinds are missing; they are filled in with 0 kills.
    for (int kind = 1; kind <= 16; ++kind) EXPECT_EQ(s.kills[static_cast<std::size_t>(kind - 1)].qiality, kind);
    EXPECT_EQ(Statistics::Kills(1), 7);
    EXPECT_EQ(Statistics::Kills(9), 4);
    EXPECT_EQ(Statistics::TotalKills(), 11);
    EXPECT_EQ(s.bestKillStreak, 5);
    EXPECT_DOUBLE_EQ(s.secondsPlayed, 61.5);
    EXPECT_EQ(s.coinsSpent, 300);
    EXPECT_FALSE(Statistics::Unsaved());
}

TEST_F(StatisticsTest, ADamagedValueIsReportedKeptAsideAndReplacedByEmptyStatistics) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule: syntax, type, range, head shots above hits, or a repeated entry.
    // Rows without counts get as far as the duplicate check, so leaving a count out is no error by
    // itself.
    const Case cases[] = {
        {"not json", "parse"},
        {R"({"levelsPassed": "many"})", "expected an integer"},
        {R"({"coinsEarned": -5})", "coinsEarned"},
        {R"({"secondsPlayed": -1})", "secondsPlayed"},
        {R"({"weapons": [{"id": 1007, "shots": -1}]})", "shots"},
        {R"({"weapons": [{"id": 1007, "hits": 2, "headShots": 3}]})", "head shots"},
        {R"({"weapons": [{"id": 1007}, {"id": 1007}]})", "listed twice"},
        {R"({"kills": [{"qiality": 17, "kills": 1}]})", "no zombie kind"},
        {R"({"kills": [{"qiality": 3, "kills": -2}]})", "kills"},
        {R"({"kills": [{"qiality": 3}, {"qiality": 3}]})", "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        save.store().SetText(Statistics::StatisticsString, c.text);
        Statistics::Load();
        EXPECT_TRUE(Statistics::record.weapons.empty());
        EXPECT_EQ(Statistics::TotalKills(), 0);
        EXPECT_EQ(Statistics::record.kills.size(), 16u);
        EXPECT_EQ(Statistics::record.coinsEarned, 0);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason));
        // The damaged text is kept unchanged under a second key, so replacing the statistics does
        // not lose it.
        EXPECT_EQ(save.store().GetText(std::string(Statistics::StatisticsString) + ".corrupt"), c.text);
        // Otherwise the next case could find this copy and pass without having made its own.
        save.store().Remove(std::string(Statistics::StatisticsString) + ".corrupt");
    }
}

TEST_F(StatisticsTest, CountingAllocatesNothingAndOnlyAChangeIsWritten) {
    Statistics::Load();
    Statistics::Shot(1007);  // the rifle's entry, made once
    ASSERT_TRUE(Statistics::Save());
    EXPECT_FALSE(Statistics::Unsaved());
    // Read after the rifle's entry exists and after Save, so that only the counting calls lie
    // between the two readings.
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 1000; ++i) {
        Statistics::Shot(1007);
        Statistics::Hit(1007, i % 2 == 0);
        Statistics::Shot(1001);  // a table weapon's first shot takes the room made at load
        // Goes round the kinds 1 to 16. 1000 = 62 * 16 + 8, so kinds 1 to 8 get 63 kills and the
        // rest 62, which is the value checked for kind 16 at the end.
        Statistics::Kill(1 + i % 16);
        Statistics::Streak(i % 7);
        Statistics::CoinsEarned(3);
    }
    Statistics::Kill(0);   // no kind: not counted
    Statistics::Kill(17);
    EXPECT_EQ(ZpTestAllocationCount(), before);
    EXPECT_TRUE(Statistics::Unsaved());
    // One shot before the loop and 1000 in it. Head shots fall on even i, giving 500; the best
    // streak is the largest i % 7, which is 6.
    EXPECT_EQ(Statistics::Weapon(1007)->shots, 1001);
    EXPECT_EQ(Statistics::Weapon(1007)->headShots, 500);
    EXPECT_EQ(Statistics::Weapon(1001)->hits, 0);
    EXPECT_EQ(Statistics::TotalKills(), 1000);
    EXPECT_EQ(Statistics::record.bestKillStreak, 6);
    EXPECT_EQ(Statistics::record.coinsEarned, 3000);

    ASSERT_TRUE(Statistics::Save());
    const std::string written = *save.store().GetText(Statistics::StatisticsString);
    Statistics::Save();  // nothing changed: nothing written
    EXPECT_EQ(*save.store().GetText(Statistics::StatisticsString), written);
    Statistics::Load();
    EXPECT_EQ(Statistics::Weapon(1007)->shots, 1001);
    EXPECT_EQ(Statistics::Kills(16), 62);
}

TEST_F(StatisticsTest, CountsStopAtTheLargestNumberInsteadOfTurningNegative) {
    save.store().SetText(Statistics::StatisticsString,
                         R"({"weapons": [{"id": 1007, "shots": 2147483647}], "coinsEarned": 2147483600})");
    Statistics::Load();
    // The count is already at the int limit, and the coins are 47 below it, so adding 1000 must
    // stop at 2147483647 and not wrap round.
    Statistics::Shot(1007);
    Statistics::CoinsEarned(1000);
    EXPECT_EQ(Statistics::Weapon(1007)->shots, 2147483647);
    EXPECT_EQ(Statistics::record.coinsEarned, 2147483647);
}

TEST(StatisticsPanelText, SharesAndTimesReadAsAPlayerExpects) {
    // With no shots there is nothing to divide by, so a dash stands in. Otherwise the share is
    // cut, not rounded: 2 of 3 is 66.67 and reads 66%.
    EXPECT_EQ(StatisticsPanel::Percent(0, 0), "-");
    EXPECT_EQ(StatisticsPanel::Percent(2, 3), "66%");
    EXPECT_EQ(StatisticsPanel::Percent(5, 5), "100%");
    // A shotgun blast is one shot whose pellets can all hit.
    EXPECT_EQ(StatisticsPanel::Percent(24, 10), "240%");
    // Multiplying this count by 100 does not fit in an int, so the calculation needs a wider type.
    EXPECT_EQ(StatisticsPanel::Percent(2147483647, 2147483647), "100%");
    struct Played {
        double seconds;
        const char* english;
        const char* chinese;
    };
    // Fractions of a second are dropped. 725 s is 12 * 60 + 5, with the seconds padded to two
    // digits; from an hour on the seconds disappear, so 3725 s reads 1 h 02 min.
    for (const Played& p : {Played{0, "0 s", "0秒"}, Played{59.9, "59 s", "59秒"}, Played{725, "12 min 05 s", "12分05秒"},
                            Played{3600 + 125, "1 h 02 min", "1小时02分"}}) {
        EXPECT_EQ(StatisticsPanel::PlayTime(p.seconds), p.english);
        EXPECT_EQ(StatisticsPanel::PlayTime(p.seconds, true), p.chinese);
    }
    EXPECT_EQ(StatisticsPanel::KindName(6, false), "Teleporter");
    EXPECT_EQ(StatisticsPanel::KindName(16, true), "隐身光环");
    // A number that is no kind is shown as the number itself.
    EXPECT_EQ(StatisticsPanel::KindName(0, false), "0");
}

}  // namespace
}  // namespace zp
