/*
 * Drives Gestures in two ways: directly, with made-up finger input, and through UIInput, which
 * first finds out whether a press lands on a UI element. A press on an element goes to handlers
 * there or on an ancestor, and its finger counts as a touch but raises no swipe; a press elsewhere
 * becomes a swipe once the finger moves. Recorders and probes write events as strings into
 * journals, so one comparison checks kind, order, position and delta together. The last tests
 * cover allocations, listeners tied to a component's enabled time, and the one input of each
 * scene.
 */
#include "platform/ui/Gestures.h"

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "support/FreshRun.h"

// Defined in RoutineTest.cpp (it replaces operator new for the test binary).
std::size_t ZpTestAllocationCount();

namespace zp {
namespace {

using Journal = std::vector<std::string>;

// Whole numbers come out without a fraction, which is why the expected strings can say "110,100".
std::string P(Vector2 v) { return fmt::format("{},{}", v.x, v.y); }

// Writes every swipe event as "kind finger position delta".
struct SwipeRecorder {
    // The listeners keep a pointer to this recorder, so it has to stay at its address while events
    // can still be raised. The kind is kept as a bare pointer too, which works because the callers
    // pass string literals.
    explicit SwipeRecorder(Gestures& g) {
        auto note = [this](const char* kind) {
            return [this, kind](const Gesture& e) {
                journal.push_back(fmt::format("{} f{} at {} d{}", kind, e.fingerId, P(e.position), P(e.deltaPosition)));
            };
        };
        g.onSwipeStart.Add(note("start"));
        g.onSwipe.Add(note("swipe"));
        g.onSwipeEnd.Add(note("end"));
    }
    Journal journal;
};

class GesturesTest : public ::testing::Test {
protected:

    // Members are built in this order and destroyed in reverse, so the run surrounds the whole
    // life of the gestures, and the recorder is built when the gestures it listens to already
    // exist.
    testing::FreshRuntimeRun run;
    Gestures gestures;
    SwipeRecorder swipes{gestures};
};

TEST_F(GesturesTest, SwipeStartsOnTheFirstMoveAndReportsEachMovement) {
    gestures.Down({100, 100});
    EXPECT_EQ(gestures.touchCount(), 1);
    EXPECT_TRUE(swipes.journal.empty());  // not on the down itself
    // The first move raises two events with the same delta, start and then swipe, so a listener to
    // onSwipe alone misses no movement.
    gestures.Move({110, 100});
    gestures.Move({110, 130});
    ASSERT_NE(gestures.current(), nullptr);
    EXPECT_EQ(gestures.current()->position, (Vector2{110, 130}));
    // The swipe vector runs from the down to the present position, 110,130 less 100,100, while a
    // delta covers the last move alone, here 0,30.
    EXPECT_EQ(gestures.current()->swipeVector(), (Vector2{10, 30}));
    gestures.Up();
    EXPECT_EQ(swipes.journal, (Journal{"start f0 at 110,100 d10,0", "swipe f0 at 110,100 d10,0",
                                       "swipe f0 at 110,130 d0,30", "end f0 at 110,130 d0,0"}));
    EXPECT_EQ(gestures.touchCount(), 0);
    EXPECT_EQ(gestures.current(), nullptr);
}

TEST_F(GesturesTest, WhatMakesASwipe) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves;
        bool overUI;
        Journal expected;
    };
    // A delta counts from the finger's last position and a move with delta zero raises nothing. In
    // the third case 50,50 repeats the down and is silent, then 49,52 gives -1,2 and starts the
    // swipe. An end is raised just for a finger that has started one, so a plain down and up
    // leaves the journal empty.
    const Case cases[] = {
        {"down and up", {}, false, {}},
        {"a move that does not change the position", {{50, 50}, {50, 50}}, false, {}},
        {"still, then moving",
         {{50, 50}, {49, 52}},
         false,
         {"start f0 at 49,52 d-1,2", "swipe f0 at 49,52 d-1,2", "end f0 at 49,52 d0,0"}},
        {"standing still in mid swipe raises nothing",
         {{60, 50}, {60, 50}},
         false,
         {"start f0 at 60,50 d10,0", "swipe f0 at 60,50 d10,0", "end f0 at 60,50 d0,0"}},
        {"a finger on the UI never swipes", {{90, 90}, {200, 10}}, true, {}},
    };
    for (const Case& c : cases) {
        swipes.journal.clear();
        // Every case reuses finger 0 on the same object, so a touch left over from the case before
        // would show up as an error in the log checked at the end. A finger over the UI is still
        // counted as a touch.
        gestures.Down({50, 50}, 0, c.overUI);
        EXPECT_EQ(gestures.touchCount(), 1) << c.what;
        for (Vector2 m : c.moves) gestures.Move(m);
        gestures.Up();
        EXPECT_EQ(gestures.touchCount(), 0) << c.what;
        EXPECT_EQ(swipes.journal, c.expected) << c.what;
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GesturesTest, FingersSwipeSeparatelyAndCurrentIsTheLatest) {
    gestures.Down({100, 100}, 0);
    gestures.Down({800, 500}, 3);
    EXPECT_EQ(gestures.touchCount(), 2);
    EXPECT_EQ(gestures.current()->fingerId, 3);
    // A move makes its finger the current one, just as a down does.
    gestures.Move({105, 100}, 0);
    EXPECT_EQ(gestures.current()->fingerId, 0);
    gestures.Move({800, 520}, 3);
    gestures.Move({110, 100}, 0);
    // Finger 0 moved last, so it is current already and lifting finger 3 must not disturb it.
    gestures.Up(3);
    EXPECT_EQ(gestures.touchCount(), 1);
    EXPECT_EQ(gestures.current()->fingerId, 0);
    EXPECT_EQ(gestures.Finger(3), nullptr);
    gestures.Up(0);
    EXPECT_EQ(swipes.journal,
              (Journal{"start f0 at 105,100 d5,0", "swipe f0 at 105,100 d5,0", "start f3 at 800,520 d0,20",
                       "swipe f3 at 800,520 d0,20", "swipe f0 at 110,100 d5,0", "end f3 at 800,520 d0,0",
                       "end f0 at 110,100 d0,0"}));
}

TEST_F(GesturesTest, OutOfOrderInputIsReportedAndHandledGently) {
    // The error is a piece of the expected log line, and the touch count is the one right after
    // play, before the loop lifts what is left.
    struct Case {
        const char* what;
        std::function<void(Gestures&)> play;
        const char* error;
        Journal expected;
        int touchCount;
    };
    const Case cases[] = {
        {"move without a down", [](Gestures& g) { g.Move({5, 5}, 2); }, "move of finger 2", {}, 0},
        {"up without a down", [](Gestures& g) { g.Up(4); }, "finger 4 lifted", {}, 0},
        {"second down ends the first swipe",
         [](Gestures& g) {
             // Finger 0 goes down again without an up. The running swipe is ended at its last
             // position, 3,0, and the new press is taken as a fresh touch, which leaves a count of
             // 1 and not 2.
             g.Down({0, 0});
             g.Move({3, 0});
             g.Down({500, 500});
         },
         "finger 0 went down",
         {"start f0 at 3,0 d3,0", "swipe f0 at 3,0 d3,0", "end f0 at 3,0 d0,0"},
         1},
        {"an eleventh finger",
         [](Gestures& g) {
             // The loop includes the limit itself, so it puts down one finger more than allowed:
             // ids 0 to 10 against a limit of 10. The last one is reported and dropped, and the
             // ten before it stay down.
             for (int id = 0; id <= Gestures::kMaxFingers; ++id) g.Down({10.0f * id, 0}, id);
         },
         "finger 10 ignored",
         {},
         Gestures::kMaxFingers},
    };
    for (const Case& c : cases) {
        // The log and the journal are shared by all cases, so both are emptied first; otherwise an
        // error from an earlier case could satisfy this one.
        Log::Clear();
        swipes.journal.clear();
        c.play(gestures);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error)) << c.what;
        EXPECT_EQ(swipes.journal, c.expected) << c.what;
        EXPECT_EQ(gestures.touchCount(), c.touchCount) << c.what;
        swipes.journal.clear();
        // Lifts the fingers a case leaves down, so that the next case starts with none.
        gestures.UpAll();
        EXPECT_EQ(gestures.touchCount(), 0) << c.what;
        EXPECT_TRUE(swipes.journal.empty()) << c.what;  // those fingers never moved
    }
}

TEST_F(GesturesTest, ListenerLiftingTheFingerOnSwipeStartStopsTheSwipe) {
    // The fixture's recorder was added before this listener, so "start" is written before the
    // finger is lifted. The lift raises "end" while the start is still being delivered, and the
    // swipe event that would follow for the same move has to be held back, because its touch is
    // gone.
    gestures.onSwipeStart.Add([this](const Gesture& g) { gestures.Up(g.fingerId); });
    gestures.Down({0, 0});
    gestures.Move({20, 0});
    EXPECT_EQ(swipes.journal, (Journal{"start f0 at 20,0 d20,0", "end f0 at 20,0 d0,0"}));
    EXPECT_EQ(gestures.touchCount(), 0);
    EXPECT_TRUE(Log::Lines().empty());
}

// --- Through the pointer routing -------------------------------------------

// Writes every pointer event it receives, and where the gestures put the
// current finger at that moment (the prop panel places props from it).
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // The journal is borrowed, not owned; the test that reads it provides it.
    explicit PointerProbe(Journal* journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override {
        Note("drag", e);
        // The gestures must be brought up to date before the drag is delivered, or a handler
        // asking for the current finger would get the position of the move before. The pointer is
        // tested first so that a missing finger fails the check instead of crashing.
        const Gesture* g = Gestures::For(scene()).current();
        EXPECT_TRUE(g && g->position == e.position);
    }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* kind, const PointerEventData& e) {
        journal_->push_back(fmt::format("{} {} at {} d{} from {}", gameObject()->name, kind, P(e.position),
                                        P(e.delta), P(e.pressPosition)));
    }
    Journal* journal_;
};

// Takes drags only, like a scrolling list behind its buttons.
class DragOnlyProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // With no down, up or click handler here, a press on a child passes this component by, and the
    // drag alone is taken.
    explicit DragOnlyProbe(Journal* journal) : journal_(journal) {}
    void OnBeginDrag(const PointerEventData&) override { journal_->push_back("list begin"); }
    void OnDrag(const PointerEventData& e) override { journal_->push_back("list drag d" + P(e.delta)); }
    void OnEndDrag(const PointerEventData&) override { journal_->push_back("list end"); }

private:
    Journal* journal_;
};

class GesturesThroughUI : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        prop = Picture(canvas, "Prop", {1700, 100, 150, 150});  // 1700..1850 x 100..250
        prop->AddComponent<PointerProbe>(&journal);
    }

    // With anchor and pivot both at the lower-left corner, the rect is read as an offset from the
    // parent's lower-left corner. The Image is what makes the element something a press can hit.
    static GameObject* Picture(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = parent->CreateChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        o->AddComponent<Image>();
        return o;
    }

    testing::FreshRuntimeRun run;
    Scene scene;
    // Members are initialised in the order they are declared: the input needs the scene, and the
    // recorder needs the input's gestures. SetUp runs after all of them, so it can hand out the
    // journal's address although the journal is declared further down.
    UIInput& input = UIInput::For(scene);
    SwipeRecorder swipes{input.gestures()};
    Journal journal;
    GameObject* prop = nullptr;
};

TEST_F(GesturesThroughUI, PressOutsideTheUISwipes) {
    // The prop starts at x 1700, so this press hits nothing and belongs to the gestures.
    input.Down({500, 500});
    EXPECT_FALSE(input.IsPointerOverUI());
    EXPECT_EQ(input.gestures().touchCount(), 1);
    input.Move({520, 510});
    input.Move({530, 530});
    input.Up();
    EXPECT_EQ(swipes.journal, (Journal{"start f0 at 520,510 d20,10", "swipe f0 at 520,510 d20,10",
                                       "swipe f0 at 530,530 d10,20", "end f0 at 530,530 d0,0"}));
    EXPECT_EQ(input.gestures().touchCount(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GesturesThroughUI, DragFromAnElementGoesToItsHandlerAndNeverSwipes) {
    input.Down({1750, 150});
    EXPECT_TRUE(input.IsPointerOverUI());
    EXPECT_EQ(input.gestures().touchCount(), 1);
    input.Move({1755, 150});  // within the drag threshold
    // Now 30 pixels from the press, far enough to begin the drag. The delta counts from the last
    // move, 1780 - 1755 = 25, though that move raised no event, while the press position stays at
    // 1750,150.
    input.Move({1780, 150});
    // Far off the prop, yet the drag stays with the element it began on: 1000 - 1780 gives -780
    // and 500 - 150 gives 350.
    input.Move({1000, 500});
    input.Up();
    EXPECT_EQ(journal, (Journal{
                           "Prop down at 1750,150 d0,0 from 1750,150",
                           "Prop begin at 1780,150 d25,0 from 1750,150",
                           "Prop drag at 1780,150 d25,0 from 1750,150",
                           "Prop drag at 1000,500 d-780,350 from 1750,150",
                           "Prop up at 1000,500 d0,0 from 1750,150",  // lifted off the element
                           "Prop end at 1000,500 d0,0 from 1750,150",
                       }));
    EXPECT_TRUE(swipes.journal.empty());
    EXPECT_EQ(input.gestures().touchCount(), 0);
}

TEST_F(GesturesThroughUI, TapOnAnElementClicksWithoutDragging) {
    input.Down({1750, 150});
    // Two pixels across and three up stay within the drag threshold, so there is no begin, drag or
    // end, and the click follows the up.
    input.Move({1752, 153});
    input.Up();
    EXPECT_EQ(journal, (Journal{"Prop down at 1750,150 d0,0 from 1750,150", "Prop up at 1752,153 d0,0 from 1750,150",
                                "Prop click at 1752,153 d0,0 from 1750,150"}));
    EXPECT_TRUE(swipes.journal.empty());
}

TEST_F(GesturesThroughUI, EventsReachTheNearestAncestorThatHandlesThem) {
    GameObject* icon = Picture(prop, "Icon", {10, 10, 20, 20});  // 1710..1730 x 110..130
    input.Down({1720, 120});
    // The raycast reports the icon itself, which has no handlers. The walk up to the prop belongs
    // to the delivery of events, not to the hit test.
    EXPECT_EQ(input.Raycast({1720, 120}), icon);
    input.Up();
    EXPECT_EQ(journal, (Journal{"Prop down at 1720,120 d0,0 from 1720,120", "Prop up at 1720,120 d0,0 from 1720,120",
                                "Prop click at 1720,120 d0,0 from 1720,120"}));
}

TEST_F(GesturesThroughUI, ADragTakenByAListCancelsTheClickOfItsButton) {
    GameObject* list = Picture(scene.Find("Canvas"), "List", {0, 600, 800, 400});
    list->AddComponent<DragOnlyProbe>(&journal);
    GameObject* item = Picture(list, "Item", {100, 100, 200, 100});  // 100..300 x 700..800
    int clicks = 0;
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    // The press finds the button for the click and the list for the drag, two different objects.
    // Moving 15 pixels begins the list's drag, and that gives up the click.
    input.Down({200, 750});
    input.Move({200, 765});
    // Without this move the click could be missing just because the finger was lifted elsewhere.
    // Lifting over the button shows that the drag cancelled it.
    input.Move({200, 750});  // back over the button before lifting
    input.Up();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal, (Journal{"list begin", "list drag d0,15", "list drag d0,-15", "list end"}));

    // The same press without a move clicks the button and tells the list nothing.
    journal.clear();
    input.Down({200, 750});
    input.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(swipes.journal.empty());
}

TEST_F(GesturesThroughUI, ElementHiddenMidDragGetsNoMoreEvents) {
    input.Down({1750, 150});
    input.Move({1800, 150});
    // From here on the prop gets neither drag, up nor end, so a handler cannot count on an end for
    // each begin. The finger itself is still tracked and released, and it does not turn into a
    // swipe although nothing takes its drag any more.
    prop->SetActive(false);
    input.Move({1000, 150});
    input.Up();
    EXPECT_EQ(journal, (Journal{"Prop down at 1750,150 d0,0 from 1750,150", "Prop begin at 1800,150 d50,0 from 1750,150",
                                "Prop drag at 1800,150 d50,0 from 1750,150"}));
    EXPECT_TRUE(swipes.journal.empty());
    EXPECT_EQ(input.gestures().touchCount(), 0);
}

TEST_F(GesturesThroughUI, FingersOnAndOffTheUIAtOnce) {
    input.Down({1750, 150}, 0);  // on the prop
    input.Down({400, 400}, 1);   // on the field
    EXPECT_EQ(input.gestures().touchCount(), 2);
    input.Move({1790, 150}, 0);
    input.Move({420, 400}, 1);
    // Lifts both fingers: the one on the field ends its swipe and the one on the prop ends its
    // drag, each by its own route.
    input.UpAll();
    EXPECT_EQ(swipes.journal,
              (Journal{"start f1 at 420,400 d20,0", "swipe f1 at 420,400 d20,0", "end f1 at 420,400 d0,0"}));
    EXPECT_EQ(journal.back(), "Prop end at 1790,150 d0,0 from 1750,150");
    EXPECT_EQ(input.gestures().touchCount(), 0);
}

// Counts drag and click events without writing anything down.
class CountingProbe : public Component, public IPointerClickHandler, public IDragHandler {
public:
    // Counting in plain integers keeps the probe itself from allocating, which would spoil the
    // measurement below.
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    void OnDrag(const PointerEventData&) override { ++drags; }
    int clicks = 0;
    int drags = 0;
};

TEST_F(GesturesThroughUI, InputAllocatesNothingOnceWarm) {
    GameObject* canvas = scene.Find("Canvas");
    // Twenty more images for each hit test to look through. They lie at y 900 and above, away from
    // the presses.
    for (int i = 0; i < 20; ++i) Picture(canvas, fmt::format("badge{}", i), {40.0f * i, 900, 30, 30});
    GameObject* slot = Picture(canvas, "Slot", {1000, 100, 100, 100});
    auto* probe = slot->AddComponent<CountingProbe>();
    int swipeEvents = 0;
    Gestures& gestures = input.gestures();
    // Connected before the warm-up, so that room for the listener is not counted in the measured
    // round.
    gestures.onSwipe.Add([&](const Gesture&) { ++swipeEvents; });
    auto* fill = slot->GetComponent<Image>();
    auto* rect = slot->GetComponent<RectTransform>();
    // The fixture's recorders write strings, so the field press here does not move.
    auto play = [&] {
        // A round has one press on the field, which must not allocate either, and one press on the
        // slot with two moves past the threshold. The slot takes both drag and click and is lifted
        // on, so a round gives two drags and still one click; after two rounds that is 4 and 2.
        input.Down({400, 400});
        input.Up();
        input.Down({1050, 150}, 1);
        input.Move({1080, 200}, 1);
        input.Move({1050, 150}, 1);
        input.Up(1);
        // Changing the fill and moving the slot by half a pixel puts the cost of a changing UI
        // into the measured round as well.
        fill->fillAmount(fill->fillAmount() - 0.1f);
        rect->SetScreenPosition(rect->ScreenPosition() + Vector2{0.5f, 0});
    };
    play();  // grows the canvas list once
    // The counter covers the whole test binary, so just the difference across the second round
    // means anything.
    const std::size_t before = ZpTestAllocationCount();
    play();
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(probe->drags, 4);
    EXPECT_EQ(probe->clicks, 2);
    EXPECT_EQ(swipeEvents, 0);
}

// Aims while enabled, like the player: subscribes on enable, for as long as it is enabled.
class SwipeListener : public Component {
public:
    int swipes = 0;

protected:
    void OnEnable() override {
        // The connection lasts until the component is disabled and is made anew on each enable, so
        // no matching disconnect is needed here.
        WhileEnabled(Gestures::For(scene()).onSwipe.Connect([this](const Gesture&) { ++swipes; }));
    }
};

TEST(GesturesLifetime, ListenersComeAndGoWithTheirComponentsAlsoAtShutdown) {
    // This test has no fixture, so it empties the log itself and has to switch stderr back on at
    // the end.
    Log::Clear();
    Log::SetStderr(false);
    {
        // The inner block destroys the scene before the log is checked, so errors raised during
        // shutdown are caught too.
        Scene scene;
        UIInput& input = UIInput::For(scene);  // the input's object is destroyed first at shutdown
        auto* player = scene.CreateObject("Player")->AddComponent<SwipeListener>();
        input.Down({10, 10});
        input.Move({20, 10});
        // Disabling drops the listener in the middle of a swipe: the move to 20,10 was counted,
        // the one to 30,10 is not.
        player->gameObject()->SetActive(false);
        input.Move({30, 10});
        input.Up();
        EXPECT_EQ(player->swipes, 1);
        EXPECT_EQ(input.gestures().onSwipe.Count(), 0u);
        // Enabled again so that a live connection exists when the scene is torn down.
        player->gameObject()->SetActive(true);
        EXPECT_EQ(input.gestures().onSwipe.Count(), 1u);
    }
    EXPECT_TRUE(Log::Lines().empty());
    Log::SetStderr(true);
}

TEST_F(GesturesThroughUI, OneInputPerSceneReachedByFor) {
    EXPECT_EQ(&UIInput::For(scene), &input);
    EXPECT_EQ(&Gestures::For(scene), &input.gestures());
    ASSERT_NE(scene.Find("EventSystem"), nullptr);
    // A second scene gets an input of its own, and asking for the first scene again still gives
    // the first input, so the lookup goes by scene and not by last use.
    Scene other;
    EXPECT_NE(&UIInput::For(other), &input);
    EXPECT_EQ(&UIInput::For(scene), &input);
}

}  // namespace
}  // namespace zp
