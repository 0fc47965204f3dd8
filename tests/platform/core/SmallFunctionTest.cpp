#include "platform/core/SmallFunction.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

// A capture held inside the holder and one too large for it: each is called
// with its own state, follows the holder through moves, and is destroyed
// exactly once (the shared count falls back to 1).
TEST(SmallFunctionTest, CapturesSmallAndLargeMoveAndDieOnce) {
    auto alive = std::make_shared<int>(5);
    std::array<int, 32> wide{};
    wide[31] = 9;
    std::vector<SmallFunction<int(int)>> functions;
    functions.emplace_back([alive](int x) { return *alive + x; });
    functions.emplace_back([alive, wide](int x) { return wide[31] * x + *alive; });
    EXPECT_EQ(alive.use_count(), 3);
    for (int i = 0; i < 10; ++i) functions.emplace_back(nullptr);  // moves both on growth
    EXPECT_EQ(functions[0](1), 6);
    EXPECT_EQ(functions[1](2), 23);
    SmallFunction<int(int)> moved = std::move(functions[1]);
    EXPECT_FALSE(functions[1]);
    EXPECT_EQ(moved(1), 14);
    moved = std::move(functions[0]);  // drops the large one
    EXPECT_EQ(alive.use_count(), 2);
    EXPECT_EQ(moved(0), 5);
    functions.clear();
    moved = nullptr;
    EXPECT_EQ(alive.use_count(), 1);
}

TEST(SmallFunctionTest, EmptyStdFunctionAndNullPointerMakeAnEmptyHolder) {
    EXPECT_FALSE(SmallFunction<void()>(std::function<void()>()));
    void (*none)() = nullptr;
    EXPECT_FALSE(SmallFunction<void()>(none));
    int calls = 0;
    SmallFunction<void()> some(std::function<void()>([&calls] { ++calls; }));
    ASSERT_TRUE(some);
    some();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zp
