/*
 * Tracks fingers in a fixed set of slots and turns their down, move and up calls into swipe
 * events. Down claims a free slot, Move updates it and raises the start and the swipe, and Up
 * raises the end and frees it. Downs and moves stamp the slot from a rising clock, which is how
 * the current finger is found again after a lift. Listeners may call back in, so Move and Up look
 * at the slot again after raising.
 */
#include "platform/ui/Gestures.h"

#include "platform/core/Log.h"
#include "platform/ui/UIInput.h"

namespace zp {

Gestures& Gestures::For(Scene& scene) { return UIInput::For(scene).gestures(); }

int Gestures::Find(int fingerId) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.active && s.gesture.fingerId == fingerId) return i;
    }
    return -1;
}

const Gesture* Gestures::current() const {
    return current_ >= 0 ? &slots_[static_cast<std::size_t>(current_)].gesture : nullptr;
}

const Gesture* Gestures::Finger(int fingerId) const {
    int i = Find(fingerId);
    return i >= 0 ? &slots_[static_cast<std::size_t>(i)].gesture : nullptr;
}

void Gestures::PickCurrent() {
    current_ = -1;
    std::uint64_t latest = 0;
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        // The highest stamp wins: with stamps 5 and 8 left after a lift, the finger stamped 8
        // becomes current.
        if (s.active && s.touched >= latest) {
            latest = s.touched;
            current_ = i;
        }
    }
}

void Gestures::Down(Vector2 position, int fingerId, bool overUI) {
    if (Find(fingerId) >= 0) {
        Log::Error("Gestures: finger {0} went down at ({1}, {2}) while already down; lifting it first",
                   fingerId, position.x, position.y);
        // Ends a swipe still under way, so its listeners hear onSwipeEnd before the finger starts
        // afresh.
        Up(fingerId);
    }
    int free = -1;
    for (int i = 0; i < kMaxFingers && free < 0; ++i) {
        if (!slots_[static_cast<std::size_t>(i)].active) free = i;
    }
    if (free < 0) {
        Log::Error("Gestures: finger {0} ignored, {1} fingers are already down", fingerId, kMaxFingers);
        return;
    }
    Slot& s = slots_[static_cast<std::size_t>(free)];
    s.active = true;
    s.gesture = Gesture{fingerId, position, position, Vector2{}, overUI, false};
    ++count_;
    Touch(free);
}

void Gestures::Move(Vector2 position, int fingerId) {
    const int i = Find(fingerId);
    if (i < 0) {
        Log::Error("Gestures: move of finger {0} to ({1}, {2}), which is not down", fingerId, position.x,
                   position.y);
        return;
    }
    Slot& s = slots_[static_cast<std::size_t>(i)];
    Gesture& g = s.gesture;
    g.deltaPosition = position - g.position;
    g.position = position;
    Touch(i);
    // The position is already stored, so a finger on the UI can be followed though it raises
    // nothing.
    if (g.overUI || g.deltaPosition == Vector2{}) return;
    // Listeners get a copy: one may lift or move the finger meanwhile.
    if (!g.swiping) {
        g.swiping = true;
        const Gesture started = g;
        onSwipeStart.Raise(started);
        // The start listener may have lifted this finger, or another may now hold the slot; no
        // swipe follows then.
        if (!s.active || g.fingerId != fingerId) return;
    }
    const Gesture moved = g;
    onSwipe.Raise(moved);
}

void Gestures::Up(int fingerId) {
    const int i = Find(fingerId);
    if (i < 0) {
        Log::Error("Gestures: finger {0} lifted, which is not down", fingerId);
        return;
    }
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.gesture.deltaPosition = Vector2{};
    current_ = i;
    if (s.gesture.swiping) {
        // Cleared before raising, so a listener that lifts the same finger does not raise the end
        // a second time.
        s.gesture.swiping = false;
        const Gesture ended = s.gesture;
        onSwipeEnd.Raise(ended);
        // A listener may have lifted it already (or reused the slot).
        if (!s.active || s.gesture.fingerId != fingerId) return;
    }
    s.active = false;
    --count_;
    PickCurrent();
}

void Gestures::UpAll() {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        // Read afresh for each slot, so a finger that a listener has already lifted is passed
        // over.
        if (s.active) Up(s.gesture.fingerId);
    }
}

}  // namespace zp
