#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

namespace zp {
namespace {

// Owns its lists and raises them; the tests listen like anyone else.
template <typename... Args>
struct Owner {
    Event<Owner, Args...> event;
    void Fire(Args... args) { event.Raise(args...); }
    void FireOnce(Args... args) { event.RaiseOnce(args...); }
};

TEST(Event, RaisesListenersInOrderWithTheArgument) {
    Owner<int> hurt;
    std::vector<std::string> calls;
    Connection a = hurt.event.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    hurt.event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    hurt.Fire(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, AConnectionRemovesItsListenerWhenItGoesAndRemoveAllTakesEveryListener) {
    Owner<> changed;
    int a = 0, b = 0, c = 0;
    Connection first = changed.event.Connect([&] { ++a; });
    changed.event.Add([&] { ++b; });
    {
        Connection scoped = changed.event.Connect([&] { ++c; });
        EXPECT_TRUE(scoped.connected());
    }
    first.Disconnect();
    first.Disconnect();  // twice is harmless
    EXPECT_FALSE(first.connected());
    Connection{}.Disconnect();  // an empty one is harmless
    changed.Fire();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    changed.event.RemoveAll();
    changed.Fire();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(changed.event.Empty());
}

TEST(Event, MovingAConnectionMovesTheListenerAndAssigningOverOneEndsIt) {
    Owner<> event;
    int a = 0, b = 0;
    Connection held = event.event.Connect([&] { ++a; });
    Connection moved = std::move(held);
    EXPECT_FALSE(held.connected());  // the moved-from one is empty
    EXPECT_TRUE(moved.connected());
    event.Fire();
    EXPECT_EQ(a, 1);
    moved = event.event.Connect([&] { ++b; });
    event.Fire();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.event.Count(), 1u);
}

TEST(Event, AConnectionMayOutliveItsEvent) {
    Connection late;
    {
        auto owner = std::make_unique<Owner<>>();
        late = owner->event.Connect([] {});
        EXPECT_TRUE(late.connected());
    }
    EXPECT_FALSE(late.connected());
    late.Disconnect();
}

// A raise calls every listener registered when it began, even if an earlier
// one removes the others; listeners added during the raise wait for the next.
TEST(Event, RaiseWhileAListenerRemovesOthers) {
    Owner<> event;
    std::vector<int> calls;
    Connection second, third, added;
    Connection first = event.event.Connect([&] {
        calls.push_back(1);
        second.Disconnect();
        third.Disconnect();
        added = event.event.Connect([&] { calls.push_back(4); });
    });
    second = event.event.Connect([&] { calls.push_back(2); });
    third = event.event.Connect([&] { calls.push_back(3); });

    event.Fire();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    calls.clear();
    event.Fire();
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST(Event, ListenerRemovingItselfAndRemoveAllDuringRaise) {
    Owner<> event;
    int self = 0, other = 0;
    Connection selfConnection;
    selfConnection = event.event.Connect([&] {
        ++self;
        selfConnection.Disconnect();
    });
    event.event.Add([&] {
        ++other;
        event.event.RemoveAll();
    });
    event.Fire();
    event.Fire();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(event.event.Count(), 0u);
}

// A list for one stage of its owner's life: a listener that starts the next
// stage during the raise adds to that stage, and nothing of the old one is left.
TEST(Event, RaiseOnceCallsTheListenersOfNowAndKeepsOnlyThoseAddedMeanwhile) {
    Owner<int> death;
    std::vector<std::string> calls;
    death.event.Add([&](int v) { calls.push_back("first" + std::to_string(v)); });
    death.event.Add([&](int v) {
        calls.push_back("second" + std::to_string(v));
        // The next stage begins inside this raise.
        death.event.Add([&](int w) { calls.push_back("next" + std::to_string(w)); });
    });
    Connection held = death.event.Connect([&](int v) { calls.push_back("held" + std::to_string(v)); });
    death.FireOnce(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "held1"}));
    EXPECT_FALSE(held.connected());
    ASSERT_EQ(death.event.Count(), 1u);

    calls.clear();
    death.FireOnce(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"next2"}));
    EXPECT_EQ(death.event.Count(), 0u);
    death.Fire(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"next2"}));
}

// A pooled zombie adds its listeners again in every life: what a removed
// listener captured goes at its removal (the kept holder is empty), and a
// listener added in its place is the new one, however it was removed.
TEST(Event, ARemovedListenerReleasesWhatItCapturedAndItsPlaceServesTheNext) {
    Owner<int> hurt;
    auto captured = std::make_shared<int>(0);
    std::vector<std::string> calls;
    for (int life = 1; life <= 3; ++life) {
        hurt.event.Add([captured, &calls, life](int v) { calls.push_back(std::to_string(life) + ":" + std::to_string(v)); });
        Connection held = hurt.event.Connect([captured, &calls](int v) { calls.push_back("held" + std::to_string(v)); });
        EXPECT_EQ(captured.use_count(), 3) << "life " << life;
        hurt.Fire(life * 10);
        if (life % 2 == 1) {
            hurt.event.RemoveAll();
        } else {
            hurt.FireOnce(0);  // a death: its listeners go as it begins
        }
        EXPECT_EQ(captured.use_count(), 1) << "life " << life << ": the removed listeners still hold their captures";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"1:10", "held10", "2:20", "held20", "2:0", "held0", "3:30", "held30"}));
    hurt.Fire(99);
    EXPECT_EQ(calls.size(), 8u);
}

// A listener that captures little is held without an allocation once a
// removed one left its place.
TEST(Event, AListenerAddedInARemovedOnesPlaceAllocatesNothing) {
    Owner<int> hurt;
    int sum = 0;
    hurt.event.Add([&sum](int v) { sum += v; });
    hurt.event.RemoveAll();
    const std::size_t before = ZpTestAllocationCount();
    hurt.event.Add([&sum](int v) { sum += 2 * v; });
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    hurt.Fire(5);
    EXPECT_EQ(sum, 10);
}

// A listener added during a raise is held beside the list, so the ones
// being called never move: a raise begun inside that raise does not call it
// yet, the next raise after both does.
TEST(Event, AListenerAddedDuringARaiseWaitsUntilEveryRaiseInProgressEnds) {
    Owner<int> event;
    std::vector<int> calls;
    bool nested = false;
    event.event.Add([&](int v) {
        calls.push_back(v);
        if (v != 1) return;
        event.event.Add([&](int w) { calls.push_back(100 + w); });
        nested = true;
        event.Fire(2);  // raised again from inside its own raise
    });
    event.Fire(1);
    EXPECT_TRUE(nested);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    event.Fire(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 103}));
    EXPECT_EQ(event.event.Count(), 2u);
}

// A pooled copy is built ahead of its first life in play: its events' first
// listeners, even ones capturing more than std::function keeps in place (an
// object and a handle, as the wave director's death listener), allocate
// nothing. A listener added while the event is raised (the next life's,
// when a death hands the copy straight out again) waits beside the list,
// whose room stays for the next time.
TEST(Event, AnEventsFirstListenersAndThoseAddedAgainDuringARaiseAllocateNothing) {
    Owner<int> death;
    struct Handle {
        void* object;
        std::uint64_t serial;
    };
    int sum = 0;
    const Handle handle{&sum, 7};
    auto nextLife = [&death, &sum, handle](int) { death.event.Add([&sum, handle](int v) { sum += 100 * v; }); };
    const std::size_t before = ZpTestAllocationCount();
    death.event.Add([&sum, handle](int v) { sum += v + static_cast<int>(handle.serial); });
    Connection held = death.event.Connect([&sum, handle](int v) { sum += 2 * v; });
    death.event.Add(nextLife);
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    death.FireOnce(1);
    EXPECT_EQ(sum, 1 + 7 + 2);
    ASSERT_EQ(death.event.Count(), 1u) << "only the next life's listener is left";

    const std::size_t later = ZpTestAllocationCount();
    for (int life = 0; life < 3; ++life) {
        death.event.Add(nextLife);
        death.FireOnce(1);
    }
    EXPECT_EQ(ZpTestAllocationCount() - later, 0u);
    EXPECT_EQ(sum, 1 + 7 + 2 + 300);
}

// Listens from OnEnable for as long as it is enabled, and keeps one listener
// of its own as a member for as long as it lives.
class Listener : public Component {
public:
    explicit Listener(Owner<int>& source) : source_(source) {}
    int whileEnabled = 0;
    int forLife = 0;
    // What OnDisable still received when it raised the list itself.
    int seenInOnDisable = 0;

protected:
    void Awake() override { life_ = source_.event.Connect([this](int) { ++forLife; }); }
    void OnEnable() override {
        WhileEnabled(source_.event.Connect([this](int v) { whileEnabled += v; }));
    }
    void OnDisable() override {
        const int before = whileEnabled;
        source_.Fire(100);
        seenInOnDisable = whileEnabled - before;
    }

private:
    Owner<int>& source_;
    Connection life_;
};

TEST(Event, AComponentsListenersEndWhenItIsDisabledAndWhenItIsDestroyed) {
    Owner<int> source;
    Scene scene;
    auto* listener = scene.CreateObject("listener")->AddComponent<Listener>(source);
    source.Fire(1);
    EXPECT_EQ(listener->whileEnabled, 1);
    EXPECT_EQ(source.event.Count(), 2u);

    listener->SetEnabled(false);
    EXPECT_EQ(listener->seenInOnDisable, 0) << "gone before OnDisable";
    source.Fire(1);
    EXPECT_EQ(listener->whileEnabled, 1);
    EXPECT_EQ(listener->forLife, 3);
    EXPECT_EQ(source.event.Count(), 1u);

    listener->SetEnabled(true);
    source.Fire(2);
    EXPECT_EQ(listener->whileEnabled, 3);
    EXPECT_EQ(source.event.Count(), 2u);

    scene.Destroy(listener->gameObject());
    scene.Tick(0.02f);
    EXPECT_EQ(source.event.Count(), 0u);
    source.Fire(1);  // nobody left to call
}

}  // namespace
}  // namespace zp
