#include "platform/core/Log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

namespace zp {
namespace {

// The memory sink serves tests; a game that plays for hours must not keep
// every line it ever logged (it grew by a few KB a battle).
TEST(Log, ALongRunKeepsNoLinesButStillHandsThemOn) {
    Log::SetStderr(false);
    Log::Clear();
    std::vector<std::string> heard;
    Log::SetListener([&](const LogLine& line) { heard.push_back(line.text); });
    Log::SetKeepLines(false);
    for (int i = 0; i < 1000; ++i) Log::Debug("CreateProp {} at somewhere", i);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(heard.size(), 1000u);
    EXPECT_EQ(heard.back(), "CreateProp 999 at somewhere");

    Log::SetKeepLines(true);
    Log::Error("kept {}", 1);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "kept 1"));
    Log::SetListener(nullptr);
    Log::Clear();
    Log::SetStderr(true);
}


// Play logs a line at every prop a zombie drops and every wave: with no
// sink to hear them (a phone's game with its log muted) the lines are not
// even formatted, and nothing is allocated for them.
TEST(Log, LinesNobodyHearsAllocateNothing) {
    Log::SetStderr(false);
    Log::SetListener(nullptr);
    Log::SetKeepLines(false);
    const std::string kind = "a prop with a name longer than a short string holds";
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 100; ++i) {
        Log::Debug("ID {0} {1}", 100 + i, kind);
        Log::Error("wave {0} of {1} has no mix", i, kind);
    }
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);

    // Heard again, each line is whole.
    std::vector<std::string> heard;
    Log::SetListener([&](const LogLine& line) { heard.push_back(line.text); });
    Log::Debug("ID {0} {1}", 101, kind);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "ID 101 " + kind);
    Log::SetListener(nullptr);
    Log::SetKeepLines(true);
    Log::Clear();
    Log::SetStderr(true);
}

}  // namespace
}  // namespace zp
