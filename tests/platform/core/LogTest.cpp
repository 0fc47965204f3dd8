#include "platform/core/Log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zp
