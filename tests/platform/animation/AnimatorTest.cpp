/*
 * Steps a small state machine through a real scene at a fixed frame length and checks its state,
 * clock and events, then checks AnimationCurve by itself. Triggers set between frames are taken up
 * by the next tick, whereas Play acts at once, and many of the expected times rest on that
 * difference. The fixture writes enter, exit and finish events to a journal, so the order of
 * events is tested along with the result. Two tests compare the test binary's allocation count
 * before and after to show that a running animator allocates nothing.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"

// Defined in RoutineTest.cpp (it replaces operator new for the test binary).
std::size_t ZpTestAllocationCount();

namespace zp {
namespace {

// Frames of 1/64 s keep clip times exact in floats.
constexpr float kFrame = 1.0f / 64.0f;

// A zombie-like state machine: looping idle and walk, a death that runs into
// a resting state, a one-shot attack reachable only from walking, and a shot.
class AnimatorTest : public ::testing::Test {
protected:
    // Idle comes first and is therefore the default state. The two-argument AddTransition leads
    // from any state on a trigger; the three-argument form gives the state it must start from.
    // Naming a trigger in a transition is what declares it.
    AnimatorTest() {
        object = scene.CreateObject("Zombie");
        anim = object->AddComponent<Animator>();
        anim->AddState("Idle", 2.0f, true);
        // The clock of this state is multiplied by the float WalkSpeed, which is declared further
        // down; the name is allowed to come first.
        anim->AddState("Walk", 1.0f, true).SpeedParameter("WalkSpeed");
        anim->AddState("Attack", 0.5f).ExitTo("Walk");
        anim->AddState("Death", 0.5f).ExitTo("Dead");
        anim->AddState("Dead", 1.0f);
        anim->AddState("Fire", 0.25f);
        anim->AddTransition("Idle", "Idle");
        anim->AddTransition("Walk", "Walk");
        anim->AddTransition("Death", "Death");
        anim->AddTransition("Walk", "Attack", "Attack");
        // The same name as the Walk trigger, on purpose: the two kinds of parameter must not
        // collide.
        anim->AddFloat("Walk", 0.0f);
        anim->AddFloat("WalkSpeed", 1.0f);
        anim->stateEntered.Add([this](const std::string& s) { journal.push_back("enter " + s); });
        anim->stateExited.Add([this](const std::string& s) { journal.push_back("exit " + s); });
        anim->stateFinished.Add([this](const std::string& s) { journal.push_back("finish " + s); });
    }

    // Rounds to whole frames, so lengths that aren't multiples of 1/64 s shift a little: 0.5 s is
    // 32 frames, but 0.1 s is 6.4 and runs 6.
    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) scene.Tick(kFrame);
    }

    testing::FreshRuntimeRun run;
    std::vector<std::string> journal;  // outlives the scene's shutdown
    Scene scene;
    GameObject* object = nullptr;
    Animator* anim = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(AnimatorTest, StartsAtTheStartOfTheFirstStateAdded) {
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    Run(0.5f);
    EXPECT_EQ(anim->timeInState(), 0.5f);
    // 0.5 s into a 2 s clip. Exact comparison works because every frame is a power of two.
    EXPECT_EQ(anim->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, TriggerLeadsFromAnyStateAndIsUsedUp) {
    anim->SetTrigger("Walk");
    EXPECT_TRUE(anim->IsTriggerSet("Walk"));
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_FALSE(anim->IsTriggerSet("Walk"));
    EXPECT_EQ(anim->timeInState(), 0.0f);  // the switching frame starts the state
    Run(0.25f);
    EXPECT_EQ(anim->timeInState(), 0.25f);
    anim->SetTrigger("Death");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Death");
    // The old state's exit is reported before the new state's entry.
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Walk", "exit Walk", "enter Death"}));
}

TEST_F(AnimatorTest, TriggerFromOneStateWaitsUntilThatStateIsPlaying) {
    anim->SetTrigger("Attack");
    Run(0.25f);
    EXPECT_EQ(anim->currentState(), "Idle");
    // The Attack transition starts from Walk, so in Idle the trigger finds no way to go and stays
    // set instead of being lost.
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    anim->SetTrigger("Walk");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Walk");  // one transition per frame
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, TriggerOfThePlayingStateIsUsedUpWithoutRestarting) {
    anim->SetTrigger("Walk");
    // One frame to take the transition and 32 to play, so the clock stands at exactly 0.5 s.
    Run(kFrame + 0.5f);
    const auto serial = anim->stateSerial();
    anim->SetTrigger("Walk");
    Run(kFrame);
    EXPECT_FALSE(anim->IsTriggerSet("Walk"));
    // The serial would change on a restart even though the state name would not, so it catches
    // what currentState can't.
    EXPECT_EQ(anim->stateSerial(), serial);
    EXPECT_EQ(anim->timeInState(), 0.5f + kFrame);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTransition) {
    anim->SetTrigger("Walk");
    anim->ResetTrigger("Walk");
    Run(0.25f);
    EXPECT_EQ(anim->currentState(), "Idle");
}

// Play needs no frame to take effect, and unlike a trigger it restarts the state already playing,
// with an exit and an enter of its own.
TEST_F(AnimatorTest, PlayStartsANamedStateFromItsStartOrAGivenPoint) {
    anim->Play("Walk");
    Run(0.75f);
    anim->Play("Walk");  // restart of the current state
    EXPECT_EQ(anim->timeInState(), 0.0f);
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    // The start point is a fraction of the clip, not seconds: 0.5 of the 0.5 s Death clip is 0.25
    // s.
    anim->Play("Death", 0.5f);
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_EQ(anim->timeInState(), 0.25f);
    anim->Play("Idle", 1.25f);  // into the second loop
    // normalizedTime keeps the whole loops and phase drops them: 1.25 against 0.25.
    EXPECT_EQ(anim->normalizedTime(), 1.25f);
    EXPECT_EQ(anim->phase(), 0.25f);
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Walk", "exit Walk", "enter Walk", "exit Walk", "enter Death",
                                "exit Death", "enter Idle"}));
}

// The two factors multiply: 0.5 s of game time at speed 0.5 and walk speed 0.5 gives 0.125 s of
// clip. Play enters Walk at once, so all 32 frames of each case count.
TEST_F(AnimatorTest, SpeedScalesTheClockAndZeroFreezesIt) {
    struct Case {
        float speed;
        float walkSpeed;
        float expected;  // clip seconds after 0.5 s of game time in Walk
    };
    const Case cases[] = {{1, 1, 0.5f}, {0, 1, 0}, {0.5f, 1, 0.25f}, {2, 1, 0}, {1, 0.5f, 0.25f}, {0.5f, 0.5f, 0.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("speed {} walk speed {}", c.speed, c.walkSpeed));
        anim->Play("Walk");
        anim->speed = c.speed;
        anim->SetFloat("WalkSpeed", c.walkSpeed);
        Run(0.5f);
        // Speed 2 runs exactly one loop of the 1 s walk: back at its start.
        EXPECT_EQ(anim->clipTime(), c.expected);
        // timeInState isn't wrapped by the loop: at speed 2 it reads 1.0 where clipTime reads 0.
        EXPECT_EQ(anim->timeInState(), c.speed * c.walkSpeed * 0.5f);
    }
}

// Speed 0 stops the clock but not the search for transitions. Death is entered and then stays at 0
// s, so it never reaches its end and its exit to Dead isn't taken.
TEST_F(AnimatorTest, FrozenAnimatorStillTakesTransitions) {
    anim->speed = 0;
    anim->SetTrigger("Death");
    Run(1.0f);
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_EQ(anim->timeInState(), 0.0f);
}

TEST_F(AnimatorTest, NonLoopingStateReportsItsEndOnceAndHoldsIt) {
    anim->Play("Fire");
    // Four times the clip's length: the clock must stop at 0.25 s and the finish event must not
    // repeat while the state is held. Fire has no exit, so it stays the current state.
    Run(1.0f);
    EXPECT_EQ(anim->currentState(), "Fire");
    EXPECT_TRUE(anim->isFinished());
    EXPECT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(anim->timeInState(), 0.25f);
    anim->Play("Fire");  // a second shot plays it again
    EXPECT_FALSE(anim->isFinished());
    Run(1.0f);
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Fire", "finish Fire", "exit Fire", "enter Fire", "finish Fire"}));
}

TEST_F(AnimatorTest, FinishedStateMovesOnThroughItsExit) {
    anim->SetTrigger("Death");
    Run(kFrame);
    // Drops the entry into Death, leaving just the events of its end.
    journal.clear();
    // 31 frames, which leave the clock at 31/64 s, one frame short of the end. The next frame
    // reaches 0.5 s, and finishing and moving to Dead both happen within it.
    Run(0.5f - kFrame);
    EXPECT_EQ(anim->currentState(), "Death");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Dead");
    EXPECT_EQ(journal, (Journal{"finish Death", "exit Death", "enter Dead"}));
}

TEST_F(AnimatorTest, ListenerThatPlaysAnotherStateOverridesTheExit) {
    // Calls Play from inside the finish event. The exit to Dead is decided after the listeners
    // have run, so it must notice that the state has changed and give way; otherwise Dead would
    // appear in the journal.
    anim->stateFinished.Add([this](const std::string&) { anim->Play("Idle"); });
    anim->Play("Death");
    journal.clear();
    Run(0.5f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(journal, (Journal{"finish Death", "exit Death", "enter Idle"}));
}

TEST_F(AnimatorTest, LoopedStateWrapsWithoutFinishing) {
    anim->Play("Walk");
    // Two and a half loops of the 1 s walk, with no finish event at either wrap.
    Run(2.5f);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_EQ(anim->normalizedTime(), 2.5f);
    EXPECT_EQ(anim->phase(), 0.5f);
    EXPECT_EQ(anim->clipTime(), 0.5f);
    EXPECT_FALSE(anim->isFinished());
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Walk"}));
}

TEST_F(AnimatorTest, GameTimeScaleZeroFreezesUnlessOnRealTime) {
    scene.time().timeScale = 0;
    Run(0.5f);
    EXPECT_EQ(anim->timeInState(), 0.0f);
    anim->useUnscaledTime = true;
    Run(0.5f);
    // 0.5 and not 1.0: the half second spent frozen isn't made up after the switch to real time.
    EXPECT_EQ(anim->timeInState(), 0.5f);
}

TEST_F(AnimatorTest, TriggersAndFloatsWithOneNameAreSeparate) {
    anim->SetFloat("Walk", 0.75f);
    EXPECT_EQ(anim->GetFloat("Walk"), 0.75f);
    EXPECT_FALSE(anim->IsTriggerSet("Walk"));
    anim->SetTrigger("Walk");
    EXPECT_EQ(anim->GetFloat("Walk"), 0.75f);
    EXPECT_TRUE(anim->HasParameter("Walk"));
    EXPECT_FALSE(anim->HasParameter("Run"));
    anim->AddBool("Grounded", true);
    anim->SetBool("Grounded", false);
    EXPECT_FALSE(anim->GetBool("Grounded"));
}

TEST_F(AnimatorTest, UnknownNamesWriteADebugLineAndChangeNothing) {
    // Each case holds a call with a wrong name and the name that its debug line has to mention.
    struct Case {
        const char* what;
        std::function<void(Animator&)> call;
    };
    const Case cases[] = {
        {"Dance", [](Animator& a) { a.SetTrigger("Dance"); }},
        {"Dance", [](Animator& a) { a.ResetTrigger("Dance"); }},
        {"Moonwalk", [](Animator& a) { a.Play("Moonwalk"); }},
        {"Blend", [](Animator& a) { a.SetFloat("Blend", 1.0f); }},
        {"Blend", [](Animator& a) { EXPECT_EQ(a.GetFloat("Blend"), 0.0f); }},
        {"Idle", [](Animator& a) { a.SetFloat("Idle", 1.0f); }},  // a trigger, not a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, since several cases share a name and an earlier line would satisfy the
        // check.
        Log::Clear();
        c.call(*anim);
        EXPECT_TRUE(Log::Contains(LogLevel::Debug, c.what));
        EXPECT_TRUE(Log::Contains(LogLevel::Debug, "Zombie"));  // names the object
        // A frame is run so that a trigger wrongly accepted would get its chance to change the
        // state.
        Run(kFrame);
        EXPECT_EQ(anim->currentState(), "Idle");
    }
}

TEST_F(AnimatorTest, TransitionToAMissingStateLogsAndStays) {
    // A transition may name a state that doesn't exist yet, so a wrong target isn't refused here;
    // it shows in the log once the animator runs.
    anim->AddTransition("Fly", "Flying");
    anim->SetTrigger("Fly");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "Flying"));
}

// Names are looked up once, and again after anything is added: states,
// transitions and parameters added while it runs count at once.
TEST_F(AnimatorTest, WhatIsAddedWhileItRunsCountsAtOnce) {
    anim->AddTransition("Jump", "Jumping");
    // Running first makes the animator look its names up while Jumping is still missing, so the
    // later AddState has to make it look again.
    Run(0.1f);
    anim->AddState("Jumping", 1.0f, true).SpeedParameter("JumpSpeed");
    anim->SetTrigger("Jump");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Jumping");
    Run(0.25f);
    EXPECT_FLOAT_EQ(anim->timeInState(), 0.25f);  // an undeclared speed parameter changes nothing...
    anim->AddFloat("JumpSpeed", 2.0f);
    Run(0.25f);
    // 0.25 s at the plain rate, then 0.25 s at speed 2, which adds 0.5.
    EXPECT_FLOAT_EQ(anim->timeInState(), 0.75f);  // ...and one declared later counts
    anim->AddTransition("Jumping", "Land", "Idle");
    anim->SetTrigger("Land");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Idle");
}

// State, clock and pending triggers go back to the start when the object is disabled, while floats
// keep their values.
TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateWithoutTriggers) {
    anim->SetFloat("Walk", 0.3f);
    anim->Play("Walk");
    Run(0.5f);
    anim->SetTrigger("Death");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(anim->timeInState(), 0.0f);
    EXPECT_FALSE(anim->IsTriggerSet("Death"));
    EXPECT_EQ(anim->GetFloat("Walk"), 0.3f);  // the owner sets its blend while enabling
    anim->SetTrigger("Walk");
    Run(kFrame);
    EXPECT_EQ(anim->currentState(), "Walk");
}

// With the flag set the clock resumes where it stopped, at 0.5 s; without it this would read Idle
// at 0, as in the test above.
TEST_F(AnimatorTest, KeepStateOnDisableKeepsEverything) {
    anim->keepStateOnDisable = true;
    anim->Play("Walk");
    Run(0.5f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_EQ(anim->timeInState(), 0.5f);
}

TEST_F(AnimatorTest, RunningAllocatesNothing) {
    int finished = 0;
    // The fixture's listeners build strings and grow the journal, which would allocate and drown
    // the count. The one put back only adds to an integer.
    anim->stateEntered.RemoveAll();
    anim->stateExited.RemoveAll();
    anim->stateFinished.RemoveAll();
    anim->stateFinished.Add([&finished](const std::string&) { ++finished; });
    anim->Play("Walk");
    // Frames before the count is taken, so that the first lookup of names isn't measured.
    Run(0.25f);
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 20; ++i) {
        // Starts with Idle while Walk plays and alternates from there, so each of the 20 passes is
        // a real change of state.
        anim->SetTrigger(i % 2 ? "Walk" : "Idle");
        anim->SetFloat("Walk", 0.5f);
        Run(0.125f);
    }
    anim->Play("Death");
    Run(1.0f);
    EXPECT_EQ(ZpTestAllocationCount(), before);
    // Only Death ends: it takes 0.5 s, and the other half second isn't enough to finish the 1 s
    // Dead state.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(anim->currentState(), "Dead");
}

// A pooled zombie made ahead of a battle meets its first frame in play
// there: its animator resolves its transitions into room made as it was built.
TEST(AnimatorBuild, ACopyMadeAheadResolvesItsTransitionsWithoutAllocating) {
    testing::FreshRuntimeRun run;
    Scene scene;
    GameObject* copies[2] = {};
    for (GameObject*& copy : copies) {
        // Built inside scene.Build and switched off before it ends, so the animator has had no
        // frame when the copy is later activated.
        scene.Build([&] {
            copy = scene.CreateObject("Zombie");
            auto* anim = copy->AddComponent<Animator>();
            anim->AddState("Idle", 2.0f, true);
            anim->AddState("Walk", 1.0f, true);
            anim->AddState("Attack", 0.5f).ExitTo("Idle");
            for (const char* trigger : {"Idle", "Walk", "Attack"}) anim->AddTransition(trigger, trigger);
            anim->AddTransition("Walk", "Punch", "Attack");
            copy->SetActive(false);
        });
    }
    // The first copy's frames give the scene's own lists their room.
    copies[0]->SetActive(true);
    scene.Tick(kFrame);
    copies[0]->SetActive(false);
    scene.Tick(kFrame);
    // Counting starts after the first copy has been through its frames and covers activation, the
    // trigger and the first tick of the second copy.
    const std::size_t before = ZpTestAllocationCount();
    copies[1]->SetActive(true);
    copies[1]->GetComponent<Animator>()->SetTrigger("Walk");
    scene.Tick(kFrame);
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(copies[1]->GetComponent<Animator>()->currentState(), "Walk");
}

// Until a frame has run, SetDefaultState also changes the current state, replacing the first state
// added. After that it changes the default alone, and what plays goes on.
TEST(AnimatorBuild, DefaultStateCanBeChosenBeforeAnythingPlays) {
    Scene scene;
    auto* anim = scene.CreateObject("HUD")->AddComponent<Animator>();
    EXPECT_EQ(anim->currentState(), "");
    anim->AddState("Hidden", 1.0f, true);
    anim->AddState("ContinuousStruckAnimation", 0.5f);
    anim->SetDefaultState("ContinuousStruckAnimation");
    EXPECT_EQ(anim->currentState(), "ContinuousStruckAnimation");
    scene.Tick(0.25f);
    anim->SetDefaultState("Hidden");  // already running: only the default changes
    EXPECT_EQ(anim->currentState(), "ContinuousStruckAnimation");
}

// Curves

TEST(CurveTest, EndpointsAndClampingOutsideTheKeys) {
    // Three ways of building a curve, all from 2 at time 1 to 6 at time 3, so one set of checks
    // fits them all.
    const AnimationCurve curves[] = {AnimationCurve::Linear(1, 2, 3, 6), AnimationCurve::EaseInOut(1, 2, 3, 6),
                                     AnimationCurve::FromPoints({{1, 2}, {2, 5}, {3, 6}}, TangentMode::Smooth)};
    for (const AnimationCurve& curve : curves) {
        EXPECT_EQ(curve.Evaluate(1), 2.0f);
        EXPECT_EQ(curve.Evaluate(3), 6.0f);
        EXPECT_EQ(curve.Evaluate(-100), 2.0f);
        EXPECT_EQ(curve.Evaluate(0.999f), 2.0f);
        EXPECT_EQ(curve.Evaluate(3.001f), 6.0f);
        EXPECT_EQ(curve.Evaluate(100), 6.0f);
        // NaN compares false with everything, so it needs a defined answer: the first key's value.
        EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.0f);
    }
}

TEST(CurveTest, LinearIsAStraightLine) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 10, 2, 20);
    // The slope is (20 - 10) / 2 = 5 for each unit of time.
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) EXPECT_NEAR(curve.Evaluate(t), 10 + 5 * t, 1e-5f) << t;
    const AnimationCurve zigzag = AnimationCurve::FromPoints({{0, 0}, {1, 4}, {3, 0}}, TangentMode::Linear);
    EXPECT_NEAR(zigzag.Evaluate(0.5f), 2.0f, 1e-5f);
    // Half way from 4 at time 1 down to 0 at time 3.
    EXPECT_NEAR(zigzag.Evaluate(2.0f), 2.0f, 1e-5f);
}

TEST(CurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.0f - curve.Evaluate(0.75f), 1e-6f);
    // A straight line would give 0.01 here, so the bound of 0.001 holds only if the curve leaves
    // its start nearly flat.
    EXPECT_LT(curve.Evaluate(0.01f), 0.001f);  // slow start
    EXPECT_LT(curve.Evaluate(0.25f), 0.25f);
}

TEST(CurveTest, KeysPassThroughTheirValuesInAnyOrder) {
    // Given out of time order; the curve must sort them before it can search for the segment.
    AnimationCurve curve({{2, 0}, {0, 0}, {1, 3}});  // a throw's height: up and down again
    EXPECT_EQ(curve.Evaluate(1), 3.0f);
    EXPECT_GT(curve.Evaluate(0.5f), 0.0f);
    EXPECT_GT(curve.Evaluate(1.5f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2), 0.0f);  // exactly 0 at and after the end
    EXPECT_EQ(curve.Evaluate(5), 0.0f);
    // AddKey returns the key's index in time order: time 1 lies between 0 and 2. The length stays
    // at 3 because the key is replaced.
    EXPECT_EQ(curve.AddKey(1, 4), 1);  // same time: replaced
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.Evaluate(1), 4.0f);
    EXPECT_EQ(curve.duration(), 2.0f);
}

TEST(CurveTest, SteppedKeyHoldsUntilTheNext) {
    // The stepped mark is in the last field of the first key, the side that faces the next one.
    // The value stays 1 right up to time 1 and then becomes 5 with nothing in between.
    AnimationCurve curve({{0, 1, 0, AnimationCurve::kStepped}, {1, 5, 0, 0}});
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 7}}).Evaluate(-1), 7.0f);
    EXPECT_EQ(AnimationCurve({{1, 7}}).Evaluate(9), 7.0f);
    // Both keys fall on time 1, so the later one replaces the first and a constant 5 is left.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(0), 5.0f);
}

}  // namespace
}  // namespace zp
