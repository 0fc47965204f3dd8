#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace zp {

class Scene;

// One finger on the screen, in canvas pixels (origin bottom-left, y up).
struct Gesture {
    int fingerId = 0;
    Vector2 position;       // where the finger is now
    Vector2 startPosition;  // where it went down
    Vector2 deltaPosition;  // movement since this finger's previous event
    bool overUI = false;    // it went down on the UI: it never swipes
    bool swiping = false;   // a swipe has started and not ended

    Vector2 swipeVector() const { return position - startPosition; }
};

// The touch-gesture library: it sees every finger and reports swipes.
//
// A swipe starts on the first move of a finger that changes its position
// (not on the down itself): onSwipeStart, then onSwipe with that move. Every
// later move raises onSwipe with deltaPosition = the movement since the
// finger's previous event; lifting a swiping finger raises onSwipeEnd. A
// finger that goes down and up without moving raises nothing. Fingers that
// went down on the UI count in touchCount and are current() like any other
// (a prop dragged from the panel follows current()->position), but never
// swipe: the press belongs to the UI.
//
// UIInput feeds it; get the scene's with Gestures::For(scene). Listeners are
// plain listener lists (platform/Event.h): subscribe when enabled, remove
// when disabled.
class Gestures {
public:
    static constexpr int kMaxFingers = 10;

    // The scene's gestures (those of UIInput::For(scene)).
    static Gestures& For(Scene& scene);

    Event<Gestures, const Gesture&> onSwipeStart;
    Event<Gestures, const Gesture&> onSwipe;
    Event<Gestures, const Gesture&> onSwipeEnd;

    // Fingers on the screen.
    int touchCount() const { return count_; }
    // The finger of the latest down or move that is still on the screen
    // (during onSwipeEnd, the finger being lifted); nullptr when none.
    const Gesture* current() const;
    // A finger on the screen by id, or nullptr.
    const Gesture* Finger(int fingerId) const;

    // Input, in canvas pixels. Out-of-order input (a second down of a finger,
    // a move or up of a finger that is not down, an eleventh finger) is
    // reported as an error and handled as gently as possible.
    void Down(Vector2 position, int fingerId = 0, bool overUI = false);
    void Move(Vector2 position, int fingerId = 0);
    void Up(int fingerId = 0);
    // Lifts every finger (the window lost focus, the screen changed).
    void UpAll();

private:
    struct Slot {
        bool active = false;
        std::uint64_t touched = 0;  // order of the latest down or move
        Gesture gesture;
    };
    int Find(int fingerId) const;
    void Touch(int slot) { slots_[static_cast<std::size_t>(slot)].touched = ++clock_; current_ = slot; }
    void PickCurrent();

    std::array<Slot, kMaxFingers> slots_{};
    int count_ = 0;
    int current_ = -1;
    std::uint64_t clock_ = 0;
};

}  // namespace zp
