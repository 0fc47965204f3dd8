#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace zp {

// What the game's time goes to, for benchmarks: the runtime opens a scope
// around its collision, navigation and animation work, and whatever runs
// outside a scope is game logic. A scope inside another pauses the outer
// one (a trigger handler's game code inside the physics step is charged to
// the game), so the shares add up to the time measured. Off unless a
// benchmark starts it; off, a scope costs one test of a flag.
class CostMeter {
public:
    enum Kind : std::size_t { Game, Collision, Navigation, Animation, kKinds };

    // Clears the totals and charges from now on to Game, outside any scope.
    static void Start();
    // Charges the time since the last change and stops measuring.
    static void Stop();
    static bool running() { return running_; }
    // Seconds charged to `kind` between Start and Stop.
    static double Seconds(Kind kind) { return totals_[kind]; }

    class Scope {
    public:
        explicit Scope(Kind kind) {
            if (running_) Enter(kind);
        }
        ~Scope() {
            if (entered_) Leave(outer_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void Enter(Kind kind);
        bool entered_ = false;
        Kind outer_ = Game;
    };

private:
    using Clock = std::chrono::steady_clock;
    static void Charge(Clock::time_point now);
    static void Leave(Kind outer);

    static inline bool running_ = false;
    static inline Kind current_ = Game;
    static inline Clock::time_point since_{};
    static inline std::array<double, kKinds> totals_{};
};

}  // namespace zp
