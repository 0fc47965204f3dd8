#include "platform/core/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(Event, RaisesListenersInOrderWithTheArgument) {
    Event<int> hurt;
    std::vector<std::string> calls;
    hurt.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    hurt.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    hurt.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, RemoveAndRemoveAll) {
    Event<> changed;
    int a = 0, b = 0;
    ListenerId first = changed.Add([&] { ++a; });
    changed.Add([&] { ++b; });
    changed.Remove(first);
    changed.Remove(first);  // twice is harmless
    changed.Remove(999);    // unknown is harmless
    changed.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    changed.RemoveAll();
    changed.Raise();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(changed.Empty());
}

// A raise calls every listener registered when it began, even if an earlier
// one removes the others; listeners added during the raise wait for the next.
TEST(Event, RaiseWhileAListenerRemovesOthers) {
    Event<> event;
    std::vector<int> calls;
    ListenerId second = 0, third = 0;
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);
        event.Remove(third);
        event.Add([&] { calls.push_back(4); });
    });
    second = event.Add([&] { calls.push_back(2); });
    third = event.Add([&] { calls.push_back(3); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST(Event, ListenerRemovingItselfAndRemoveAllDuringRaise) {
    Event<> event;
    int self = 0, other = 0;
    ListenerId selfId = 0;
    selfId = event.Add([&] {
        ++self;
        event.Remove(selfId);
    });
    event.Add([&] {
        ++other;
        event.RemoveAll();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace zp
