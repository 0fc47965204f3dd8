/*
 * Runs small coroutines on a scene's scheduler and checks in which pass a wait ends, what a stop
 * reaches, and when a coroutine frame is destroyed. Starting a routine runs it at once up to its
 * first wait; after that Tick resumes it, in a physics pass for each fixed step that fits the game
 * time and in one frame pass after them. Routines report through pointers to the test's locals,
 * which must therefore outlive them. Stops come from a handle, from the owning component being
 * disabled or destroyed, or from the scene going away.
 */
#include "platform/core/Routine.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

namespace zp {
namespace {

// An empty component that serves as owner: its routines end when it is disabled or destroyed.
class Probe : public Component {};

// Counts its own destruction: shows that a routine's frame is gone.
struct Guard {
    // Written when the coroutine frame goes, which may be as late as the scene's end, so the
    // counter must outlive the scheduler that holds the frame.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Reads the current scene, so the number is that of the tick being run: 0 before the first Tick, 1
// during it.
std::int64_t Frame() { return Scene::Current().time().frameCount; }

// Parameters are copied into the coroutine frame, but a pointer's target is not: done must stay
// alive while the routine can still resume.
Routine WaitGame(float seconds, bool* done) {
    co_await WaitSeconds(seconds);
    *done = true;
}

Routine WaitReal(float seconds, bool* done) {
    co_await WaitRealSeconds(seconds);
    *done = true;
}

// Counts after the wait, so starting it leaves the count at 0 and each resume adds one. The loop
// has no exit; such a routine ends only by being stopped.
Routine CountFrames(int* count) {
    for (;;) {
        co_await NextFrame();
        ++*count;
    }
}

Routine CountFramesGuarded(int* count, int* destroyed) {
    // Lives in the coroutine frame. As the loop has no exit, its destructor runs only when the
    // scheduler destroys the suspended frame.
    Guard guard{destroyed};
    for (;;) {
        co_await NextFrame();
        ++*count;
    }
}

Routine CountPhysicsSteps(int* count) {
    for (;;) {
        co_await NextPhysicsStep();
        ++*count;
    }
}

// Has no wait, so it is already over when the call that starts it returns.
Routine Finishes(int* ran) {
    ++*ran;
    co_return;
}

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    // The initialisers run in order of declaration: the scene must come first, then the object,
    // then the component on it.
    GameObject* object = scene.CreateObject("Runner");
    Probe* probe = object->AddComponent<Probe>();
    RoutineScheduler& routines = scene.routines();
};

// Time scale table: game-time waits follow the scale, real-time waits do not.
TEST_F(RoutineTest, WaitsUnderTimeScale) {
    struct Case {
        float scale;
        int gameTick;  // tick (0.1 s real each) in which WaitSeconds(1) ends; -1 never
        int realTick;  // same for WaitRealSeconds(1)
    };
    const Case cases[] = {{1.0f, 10, 10}, {0.5f, 20, 10}, {0.0f, -1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("time scale {}", c.scale));
        // A scene for each case, so that neither its clock nor the wait that is still pending at
        // scale 0 carries over to the next.
        Scene local;
        GameObject* runner = local.CreateObject("Runner");
        Probe* p = runner->AddComponent<Probe>();
        local.time().timeScale = c.scale;
        bool gameDone = false;
        bool realDone = false;
        p->StartCoroutine(WaitGame(1.0f, &gameDone));
        p->StartCoroutine(WaitReal(1.0f, &realDone));
        int gameTick = -1;
        int realTick = -1;
        // 40 ticks are twice the longest wait expected, 20 ticks at half scale, so a wait still
        // open by then counts as one that does not end. The checks in the loop keep the first tick
        // in which each flag was seen.
        for (int tick = 1; tick <= 40; ++tick) {
            local.Tick(0.1f);
            if (gameDone && gameTick < 0) gameTick = tick;
            if (realDone && realTick < 0) realTick = tick;
        }
        EXPECT_EQ(gameTick, c.gameTick);
        EXPECT_EQ(realTick, c.realTick);
    }
}

TEST_F(RoutineTest, WaitSecondsZeroResumesAtNextFramePass) {
    bool done = false;
    // A wait of zero still suspends: done is false after the start and becomes true only in the
    // frame pass of the next tick.
    probe->StartCoroutine(WaitGame(0.0f, &done));
    EXPECT_FALSE(done);
    scene.Tick(1 / 60.f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitSecondsAtSixtyFramesPerSecond) {
    bool done = false;
    probe->StartCoroutine(WaitGame(0.5f, &done));
    int ticks = 0;
    while (!done && ticks < 100) {
        scene.Tick(1 / 60.f);
        ++ticks;
    }
    // 30 frames of 1/60 s make 0.5 s. The exact count means rounding in the summed frame times
    // must not cost a 31st frame.
    EXPECT_EQ(ticks, 30);
}

TEST_F(RoutineTest, NextFrameCountsFrames) {
    int count = 0;
    probe->StartCoroutine(CountFrames(&count));
    EXPECT_EQ(count, 0);
    for (int i = 0; i < 7; ++i) scene.Tick(1 / 60.f);
    EXPECT_EQ(count, 7);
}

TEST_F(RoutineTest, NextPhysicsStepCountsSteps) {
    int count = 0;
    // A step takes 0.02 s of game time, and what does not fill a step is carried to the next tick.
    probe->StartCoroutine(CountPhysicsSteps(&count));
    scene.Tick(0.05f);  // 2.5 steps: 2, with 0.01 s carried
    EXPECT_EQ(count, 2);
    scene.Tick(0.05f);  // 0.06 s: 3 more
    EXPECT_EQ(count, 5);
    EXPECT_EQ(scene.time().fixedStepCount, 5);
    scene.time().timeScale = 0.0f;  // no game time, no steps
    scene.Tick(0.05f);
    EXPECT_EQ(count, 5);
    scene.time().timeScale = 0.5f;  // 0.04 s of game time: 2 steps
    scene.Tick(0.08f);
    EXPECT_EQ(count, 7);
}

TEST_F(RoutineTest, NextFrameDoesNotResumeInPhysicsPasses) {
    int frames = 0;
    int steps = 0;
    probe->StartCoroutine(CountFrames(&frames));
    probe->StartCoroutine(CountPhysicsSteps(&steps));
    // Had NextFrame ended in physics passes as well, frames would be above 1 here.
    scene.Tick(0.1f);  // 5 physics steps, 1 frame
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(steps, 5);
}

Routine AwaitSignal(Signal* signal, std::int64_t* frame, bool* inPhysics) {
    // The two results are written only after the wait, so a frame of -1 means that the routine has
    // not resumed.
    co_await WaitSignal(*signal);
    *frame = Frame();
    *inPhysics = Scene::Current().time().inFixedStep;
}

TEST_F(RoutineTest, WaitSignalResumesAfterRaise) {
    Signal signal;
    std::int64_t frame = -1;
    bool inPhysics = false;
    probe->StartCoroutine(AwaitSignal(&signal, &frame, &inPhysics));
    scene.Tick(0.05f);
    scene.Tick(0.05f);
    EXPECT_EQ(frame, -1);
    signal.Raise();
    scene.Tick(0.05f);  // has physics steps: the first pass after the raise is one
    EXPECT_EQ(frame, 3);
    EXPECT_TRUE(inPhysics);
    EXPECT_EQ(routines.activeCount(), 0u);
}

TEST_F(RoutineTest, WaitSignalIgnoresEarlierRaises) {
    Signal signal;
    // Nobody waits yet, and the raise is not saved up for later: the wait ends only with the
    // second one. raiseCount still counts both.
    signal.Raise();
    std::int64_t frame = -1;
    bool inPhysics = false;
    probe->StartCoroutine(AwaitSignal(&signal, &frame, &inPhysics));
    scene.Tick(0.01f);
    scene.Tick(0.01f);
    EXPECT_EQ(frame, -1);
    signal.Raise();
    scene.Tick(0.01f);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(signal.raiseCount(), 2u);
}

Routine RaiseNextFrame(Signal* signal) {
    co_await NextFrame();
    signal->Raise();
}

TEST_F(RoutineTest, WaitSignalRaisedDuringAPassResumesAtTheNextPass) {
    Signal signal;
    std::int64_t frame = -1;
    // Starts as true so that the false expected below has to be written by the resumed routine.
    bool inPhysics = true;
    probe->StartCoroutine(RaiseNextFrame(&signal));                     // resumes first in frame 1
    probe->StartCoroutine(AwaitSignal(&signal, &frame, &inPhysics));  // same pass, later
    // The waiter's turn comes after the raise in this very pass, yet it is not resumed until the
    // next one. The two ticks add up to 0.015 s, short of a 0.02 s step, so the next pass is the
    // frame pass of tick 2.
    scene.Tick(0.01f);  // no physics step: only the frame pass, which raises
    EXPECT_EQ(frame, -1);
    scene.Tick(0.005f);  // still no physics step
    EXPECT_EQ(frame, 2);
    EXPECT_FALSE(inPhysics);
}

Routine Child(std::vector<std::string>* log, int frames) {
    log->push_back(fmt::format("child start f{}", Frame()));
    // With frames at 0 the loop body is skipped, so the child ends without a wait and the parent
    // goes on in the same turn.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    log->push_back(fmt::format("child end f{}", Frame()));
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back(fmt::format("parent start f{}", Frame()));
    // Awaiting a routine runs it as part of this one: the parent continues only when the child has
    // ended, and stopping the parent's handle ends both.
    co_await Child(log, 2);
    log->push_back(fmt::format("parent after child f{}", Frame()));
    co_await Child(log, 0);
    log->push_back(fmt::format("parent after quick child f{}", Frame()));
    co_await NextFrame();
    log->push_back(fmt::format("parent end f{}", Frame()));
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenChildEnds) {
    std::vector<std::string> log;
    RoutineHandle handle = probe->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start f0", "child start f0"}));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // The child's two waits end in frames 1 and 2. Everything from its end to the end of the
    // second child then happens in frame 2: moving between parent and child costs no frame, and
    // only the parent's own wait leads to frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start f0", "child start f0", "child end f2",
                                             "parent after child f2", "child start f2", "child end f2",
                                             "parent after quick child f2"}));
    EXPECT_TRUE(routines.IsRunning(handle));
    scene.Tick(0.1f);
    EXPECT_EQ(log.back(), "parent end f3");
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_EQ(routines.activeCount(), 0u);
}

Routine ParentOfCounter(int* count, int* destroyed, bool* after) {
    co_await CountFramesGuarded(count, destroyed);
    *after = true;
}

TEST_F(RoutineTest, StoppingParentStopsChild) {
    int count = 0;
    int destroyed = 0;
    bool after = false;
    RoutineHandle handle = probe->StartCoroutine(ParentOfCounter(&count, &destroyed, &after));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 2);
    // The handle names the parent, while the routine actually waiting is the child. The child's
    // frame is destroyed inside this call, not at the next tick.
    probe->StopCoroutine(handle);
    EXPECT_EQ(destroyed, 1);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(routines.IsRunning(handle));
}

Routine StopOwnerThenEnd(Probe* p, bool* stopped) {
    co_await NextFrame();
    // Stops the chain this code is running in. The current routine still runs on, sets stopped and
    // ends, but that end must not resume the parent.
    p->StopAllCoroutines();
    *stopped = true;
}

Routine ParentOfStopper(Probe* p, bool* stopped, bool* after) {
    co_await StopOwnerThenEnd(p, stopped);
    *after = true;
}

TEST_F(RoutineTest, ChildStoppingItsOwnChainEndsTheParentToo) {
    bool stopped = false;
    bool after = false;
    probe->StartCoroutine(ParentOfStopper(probe, &stopped, &after));
    scene.Tick(0.1f);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(after);
    EXPECT_EQ(routines.activeCount(), 0u);
}

TEST_F(RoutineTest, RoutineFinishingSynchronouslyIsNotRunning) {
    int ran = 0;
    RoutineHandle handle = probe->StartCoroutine(Finishes(&ran));
    EXPECT_EQ(ran, 1);
    // A handle that tests true says the start was accepted, not that the routine is still running;
    // IsRunning tells that.
    EXPECT_TRUE(handle);
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_EQ(routines.activeCount(), 0u);
    routines.Stop(handle);  // finished: harmless
    routines.Stop(RoutineHandle{});
    // An empty handle and one that came from no start are both ignored.
    routines.Stop(RoutineHandle{12345});
}

TEST_F(RoutineTest, StartOnDisabledComponentReturnsEmptyHandle) {
    // The error below is expected, so it is kept off stderr, and the log is cleared first so that
    // the match cannot be an older line. Both settings are shared by the whole process and are put
    // back at the end.
    Log::SetStderr(false);
    Log::Clear();
    probe->SetEnabled(false);
    int count = 0;
    RoutineHandle handle = probe->StartCoroutine(CountFrames(&count));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Coroutine couldn't be started because the the game object 'Runner' is inactive!"));
    EXPECT_EQ(routines.activeCount(), 0u);
    Log::Clear();
    Log::SetStderr(true);
}

TEST_F(RoutineTest, RoutinesStopWhenComponentDisabled) {
    int count = 0;
    int destroyed = 0;
    probe->StartCoroutine(CountFramesGuarded(&count, &destroyed));
    probe->StartCoroutine(CountFrames(&count));
    scene.Tick(0.1f);
    // Two routines share the counter, so one tick adds 2.
    EXPECT_EQ(count, 2);
    probe->SetEnabled(false);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(routines.activeCount(), 0u);
    probe->SetEnabled(true);  // stopped routines stay stopped
    scene.Tick(0.1f);
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, RoutinesStopWhenObjectDeactivated) {
    GameObject* child = object->CreateChild("Child");
    Probe* childProbe = child->AddComponent<Probe>();
    int count = 0;
    childProbe->StartCoroutine(CountFrames(&count));
    scene.Tick(0.1f);
    // The owner's object was not switched off itself; an inactive ancestor is enough to stop its
    // routines, and they stay stopped when it is active again.
    object->SetActive(false);  // the parent: the child is inactive in the hierarchy
    EXPECT_EQ(routines.activeCount(), 0u);
    object->SetActive(true);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, RoutinesStopWhenObjectDestroyed) {
    int count = 0;
    int destroyed = 0;
    probe->StartCoroutine(CountFramesGuarded(&count, &destroyed));
    scene.Destroy(object);  // at the end of the frame: the routine still runs in this one
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(routines.activeCount(), 0u);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, RoutinesStopWhenComponentDestroyed) {
    int count = 0;
    probe->StartCoroutine(CountFrames(&count));
    // Destroying just the component is put off in the same way as for an object: the routine gets
    // its turn in this tick and none in the next.
    scene.Destroy(probe);
    scene.Tick(0.1f);
    EXPECT_EQ(routines.activeCount(), 0u);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, StopAllCoroutinesStopsOnlyThatComponent) {
    Probe* other = scene.CreateObject("Other")->AddComponent<Probe>();
    int mine = 0;
    int theirs = 0;
    probe->StartCoroutine(CountFrames(&mine));
    // Routines waiting for different passes are stopped together, so neither kind may add to mine
    // in the tick below.
    probe->StartCoroutine(CountPhysicsSteps(&mine));
    other->StartCoroutine(CountFrames(&theirs));
    EXPECT_EQ(routines.activeCount(probe), 2u);
    probe->StopAllCoroutines();
    EXPECT_EQ(routines.activeCount(), 1u);
    scene.Tick(0.1f);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
}

Routine StopSelf(Probe* p, RoutineHandle* self, int* before, int* after, int* destroyed) {
    Guard guard{destroyed};
    co_await NextFrame();
    // The handle is read through the pointer after the first wait because the test assigns it only
    // when StartCoroutine has returned; before that it is still empty.
    p->StopCoroutine(*self);
    ++*before;  // a stopped routine runs on to its next wait
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, StopFromInsideItself) {
    RoutineHandle self;
    int before = 0;
    int after = 0;
    int destroyed = 0;
    self = probe->StartCoroutine(StopSelf(probe, &self, &before, &after, &destroyed));
    EXPECT_TRUE(routines.IsRunning(self));
    scene.Tick(0.1f);
    EXPECT_EQ(before, 1);
    // The frame could not be destroyed while its own code was running. It goes when the routine
    // reaches its second wait, still within this tick.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines.IsRunning(self));
    scene.Tick(0.1f);
    EXPECT_EQ(after, 0);
}

Routine StopOther(RoutineScheduler* scheduler, RoutineHandle* victim) {
    co_await NextFrame();
    scheduler->Stop(*victim);
}

TEST_F(RoutineTest, StopAnotherRoutineLaterInTheSamePass) {
    RoutineHandle victim;
    int count = 0;
    int destroyed = 0;
    // Started first, so it also resumes first. The victim's handle is filled in on the next line,
    // in time because StopOther reads it only after its wait.
    probe->StartCoroutine(StopOther(&routines, &victim));
    victim = probe->StartCoroutine(CountFramesGuarded(&count, &destroyed));
    scene.Tick(0.1f);
    EXPECT_EQ(count, 0);  // stopped before its turn
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(routines.activeCount(), 0u);
}

TEST_F(RoutineTest, StopAnotherRoutineEarlierInTheSamePass) {
    RoutineHandle victim;
    int count = 0;
    victim = probe->StartCoroutine(CountFrames(&count));
    probe->StartCoroutine(StopOther(&routines, &victim));
    scene.Tick(0.1f);
    // The victim had its turn before the stop, so this frame still counts and later ones do not.
    EXPECT_EQ(count, 1);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
}

Routine DisableOwner(Probe* p, int* ran) {
    co_await NextFrame();
    p->SetEnabled(false);  // stops every routine of p, this one included
    ++*ran;
    co_await NextFrame();
    ++*ran;
}

TEST_F(RoutineTest, DisablingOwnComponentFromARoutine) {
    int ran = 0;
    int count = 0;
    probe->StartCoroutine(DisableOwner(probe, &ran));
    // Started after DisableOwner, so it is stopped before its turn in the same pass and count
    // stays 0.
    probe->StartCoroutine(CountFrames(&count));
    scene.Tick(0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(routines.activeCount(), 0u);
}

Routine Spawner(Probe* p, int* count) {
    co_await NextFrame();
    p->StartCoroutine(CountFrames(count));
}

TEST_F(RoutineTest, RoutinesStartedDuringAPassWaitForTheNextPass) {
    int count = 0;
    probe->StartCoroutine(Spawner(probe, &count));
    scene.Tick(0.1f);
    // The new routine has run up to its wait during the pass but is not resumed by that same pass.
    // The one active routine is this one, as the spawner has ended.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(routines.activeCount(), 1u);
    scene.Tick(0.1f);
    EXPECT_EQ(count, 1);
}

Routine Tagged(std::vector<int>* order, int tag) {
    for (;;) {
        co_await NextFrame();
        order->push_back(tag);
    }
}

TEST_F(RoutineTest, ResumeInStartOrder) {
    std::vector<int> order;
    for (int tag = 0; tag < 5; ++tag) probe->StartCoroutine(Tagged(&order, tag));
    scene.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RoutineTest, SchedulerDestroysFramesOfOwnerlessRoutines) {
    int destroyed = 0;
    int count = 0;
    {
        Scene local;
        // Without an owner nothing can be disabled or destroyed to end the routine, so its frame
        // must go with the scene at the end of this block.
        local.routines().Start(nullptr, CountFramesGuarded(&count, &destroyed));
        local.Tick(0.1f);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, UnstartedRoutineIsDestroyedWithItsOwner) {
    int count = 0;
    {
        Routine routine = CountFrames(&count);
        EXPECT_TRUE(routine);
        // A move hands over the coroutine frame and leaves the source empty, so a single Routine
        // destroys it. The routine was not started, so count stays 0.
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine);
        EXPECT_TRUE(moved);
    }
    EXPECT_EQ(count, 0);
}

// One round takes two ticks that have physics steps: the first ends NextFrame, the second ends the
// physics wait and then, in its frame pass, the zero wait.
Routine Mixed(int* count) {
    for (;;) {
        co_await NextFrame();
        co_await NextPhysicsStep();
        co_await WaitSeconds(0.0f);
        ++*count;
    }
}

TEST_F(RoutineTest, SteadyStateDoesNotAllocate) {
    int count = 0;
    for (int i = 0; i < 20; ++i) {
        probe->StartCoroutine(CountFrames(&count));
        probe->StartCoroutine(Mixed(&count));
    }
    // A few ticks first, so that storage which grows on first use is in place before the count is
    // taken.
    for (int i = 0; i < 3; ++i) scene.Tick(0.1f);
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 100; ++i) {
        // The passes are called directly, so the count covers the scheduler's work and not the
        // rest of a tick.
        routines.ResumePhysicsStep();
        routines.ResumeFrame();
    }
    EXPECT_EQ(ZpTestAllocationCount(), before);
    // Shows that the passes did real work: the 20 CountFrames routines alone reach 20 * 103 =
    // 2060.
    EXPECT_GT(count, 2000);
}

// A zombie starts its bar's routines at each life's first damage: a routine
// started again after an earlier one ended takes that one's frame.
TEST_F(RoutineTest, StartingAgainAfterAnEndTakesTheEndedFrame) {
    int count = 0;
    int ran = 0;
    for (int life = 0; life < 3; ++life) {
        RoutineHandle handle = probe->StartCoroutine(Mixed(&count));
        // Three ticks take Mixed through one full round and into the next, so each life adds
        // exactly 1 to count and the stop finds it suspended halfway.
        for (int i = 0; i < 3; ++i) scene.Tick(0.1f);
        routines.Stop(handle);
        probe->StartCoroutine(Finishes(&ran));
    }
    // Three lives have left ended frames of both routines to be taken again, so the 50 that follow
    // must need no new memory, neither for the coroutine frames nor for the scheduler's own
    // records.
    const std::size_t before = ZpTestAllocationCount();
    for (int life = 0; life < 50; ++life) {
        RoutineHandle handle = probe->StartCoroutine(Mixed(&count));
        for (int i = 0; i < 3; ++i) scene.Tick(0.1f);
        routines.Stop(handle);
        probe->StartCoroutine(Finishes(&ran));
    }
    EXPECT_EQ(ZpTestAllocationCount(), before);
    // 3 lives before the measurement and 50 during it, with one Finishes and one round of Mixed in
    // each.
    EXPECT_EQ(ran, 53);
    EXPECT_EQ(count, 53);
}

}  // namespace
}  // namespace zp
