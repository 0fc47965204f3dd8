#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace zp {

class Component;
class RoutineScheduler;
struct Time;

// Names a started routine. The empty handle (id 0) names nothing; a handle
// outlives its routine and then simply reads as not running.
struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct SignalState {
    std::uint64_t raises = 0;
    // Raises that came before the scheduler pass numbered `lastRaisePass`
    // began: a raise only counts for the passes that begin after it.
    std::uint64_t raisesBeforeLastPass = 0;
    std::uint64_t lastRaisePass = 0;
};
enum class WaitKind : std::uint8_t { None, Frame, PhysicsStep, GameTime, RealTime, Signal, Child };
}  // namespace detail

// A completion that routines can wait for (`co_await WaitSignal(signal)`).
// Waiters resume at the scheduler's next pass (frame or physics step) that
// begins after the raise; a routine that starts waiting after a raise waits
// for the next one. A Signal may be destroyed while routines wait on it: they
// then never resume (until stopped).
class Signal {
public:
    Signal();
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Raise();
    // How many times Raise was called.
    std::uint64_t raiseCount() const;

private:
    friend class RoutineScheduler;
    friend struct WaitSignal;

    std::shared_ptr<detail::SignalState> state_;
};

// The return type of a timed routine:
//
//     Routine Blink(Ref<GameObject> light) {
//         for (;;) {
//             co_await WaitSeconds(0.5f);
//             if (!light) co_return;
//             light->SetActive(!light->activeSelf());
//         }
//     }
//     StartCoroutine(Blink(light));
//
// A Routine owns its suspended frame until it is handed to the scheduler
// (StartCoroutine) or awaited by another routine (`co_await Child();`). It does
// nothing until then. Parameters are copied into the frame; references and
// lambda captures must outlive the routine (prefer values and Refs).
class Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game code does not throw.
        [[noreturn]] void unhandled_exception() noexcept { std::terminate(); }
        ~promise_type();
        // Frames come from a recycler: a routine started every life of a
        // pooled zombie takes back a frame an earlier one gave up, so starting
        // routines allocates nothing once the game has run a while.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        RoutineScheduler* scheduler = nullptr;  // set when started or awaited
        promise_type* root = this;              // top of the chain of awaiting routines
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::coroutine_handle<promise_type> child;   // the routine this one awaits (owned)
        detail::WaitKind wait = detail::WaitKind::None;
        std::uint64_t waitPass = 0;   // frame or physics pass number when the wait began
        double waitUntil = 0.0;       // game or real time at which a timed wait ends
        std::shared_ptr<const detail::SignalState> signal;  // the signal waited for
        std::uint64_t signalRaises = 0;  // its raise count when the wait began
        bool stopped = false;    // on the root: stop requested
        bool executing = false;  // on the root: some frame of the chain is on the stack
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `co_await child;` inside a routine: runs the child on the same owner at
    // once, up to its first wait, and resumes this routine when the child has
    // finished (in the pass in which it finished, or right away if it finished
    // without waiting). Stopping this routine stops the child.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{std::exchange(handle_, {})}; }

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

// `co_await WaitSeconds(s)`: game seconds, scaled by the time scale (at scale 0
// it never ends). Resumes in the first frame pass where the game time has
// reached the time at the start of the wait plus `gameSeconds` (within 10 us,
// so float durations match float frame steps); WaitSeconds(0) resumes at the
// next frame pass.
struct WaitSeconds {
    explicit WaitSeconds(float gameSeconds) : seconds(gameSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await WaitRealSeconds(s)`: like WaitSeconds on real (unscaled) time.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float realSeconds) : seconds(realSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resumes at the next frame pass that begins after the
// wait began (a routine resumed by a frame pass waits for the following one).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await NextPhysicsStep()`: resumes at the next physics-step pass that
// begins after the wait began.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await WaitSignal(signal)`: resumes at the next pass after the signal's
// next raise.
struct WaitSignal {
    explicit WaitSignal(Signal& signal) : target(&signal) {}
    Signal* target;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Runs the routines of one scene. The scene calls ResumePhysicsStep after every
// physics step and ResumeFrame after the frame's Updates. Within a pass,
// routines resume in start order; routines started during a pass are not
// resumed by it; stopping is safe at any time, from anywhere (a routine that
// stops itself keeps running until its next wait, and its frame is destroyed
// then). Steady state allocates nothing: frames are allocated when created,
// the list is a vector reused between passes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. One that finishes without
    // waiting returns a handle that already reads as not running. `owner` may
    // be null (a routine of nobody, stopped only by handle).
    RoutineHandle Start(Component* owner, Routine routine);
    // Safe for empty, unknown and finished handles.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    void ResumeFrame();
    void ResumePhysicsStep();

    // Routines started and neither finished nor stopped.
    std::size_t activeCount() const;
    // Routines of `owner` that are running.
    std::size_t activeCount(const Component* owner) const;

private:
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct NextFrame;
    friend struct NextPhysicsStep;
    friend struct WaitSignal;
    friend class Signal;

    enum class Pass { Frame, PhysicsStep };
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle root;  // empty once finished or stopped (removed at the next compaction)
    };

    void RunPass(Pass pass);
    bool Ready(const Routine::promise_type& leaf, Pass pass) const;
    void Step(std::size_t index);
    void Kill(std::size_t index);
    bool RequestStop(std::size_t index);
    std::size_t Find(std::uint64_t id) const;
    void CompactIfIdle();
    static Routine::Handle Leaf(Routine::Handle root);
    static void DestroyChain(Routine::Handle root);

    // Numbers every pass of every scheduler, so a signal knows which passes
    // began after its raise.
    static std::uint64_t passSerial_;

    Time& time_;
    std::vector<Entry> entries_;  // in start order, hence sorted by id
    std::uint64_t lastId_ = 0;
    std::uint64_t framePass_ = 0;
    std::uint64_t physicsPass_ = 0;
    int busy_ = 0;             // > 0 while a pass or a start runs: entries are not erased
    std::size_t deadCount_ = 0;  // entries whose frames are gone, awaiting compaction
};

}  // namespace zp
