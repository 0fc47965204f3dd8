/*
 * Checks the shared instance that each type gets from ControlsBase: made on first access, handed
 * out again afterwards, dropped by Depose, and made once even when threads race for it.
 */
#include "host/ControlsBase.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

struct Counted : ControlsBase<Counted> {
    // Atomic because the constructor may run on any of the racing threads. Depose does not reset
    // it, so the tests do.
    static inline std::atomic<int> constructed{0};
    Counted() { ++constructed; }
    int value = 0;
};

struct Other : ControlsBase<Other> {};

TEST(ControlsBase, FirstAccessCreatesLaterAccessesShareAndDeposeStartsAfresh) {
    Counted::Depose();
    Counted::constructed = 0;
    EXPECT_FALSE(Counted::HasInstance());
    Counted& first = Counted::Instance();
    first.value = 5;
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::constructed, 1);
    // Each type argument has its own instance.
    EXPECT_NE(static_cast<void*>(&Other::Instance()), static_cast<void*>(&first));

    Counted::Depose();
    EXPECT_EQ(Counted::Instance().value, 0);
    EXPECT_EQ(Counted::constructed, 2);
    Counted::Depose();
}

TEST(ControlsBase, ConcurrentFirstAccessCreatesOneInstance) {
    Counted::Depose();
    Counted::constructed = 0;
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    // Each thread writes only its own slot of a vector sized beforehand, so the results need no
    // lock.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
    Counted::Depose();
}

}  // namespace
}  // namespace zp
