/*
 * Turns the browser's touch and mouse events into numbered fingers for the scene's UIInput. The
 * callbacks get the TouchInput back from their data pointer and hand it page points, which Touch
 * and Mouse convert to buffer pixels and then to the game's canvas. The mouse is finger 0 and
 * touches count from 1, by the slot FingerFor finds or takes. A touch holds its slot from Down
 * until Up or Release.
 */
#include "frontend/web/TouchInput.h"

#include <algorithm>

#include <emscripten/html5.h>

#include "frontend/web/PageCanvas.h"
#include "platform/ui/UIInput.h"

namespace zp {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<TouchInput*>(self);
    // A cancelled touch ends as a lifted one does, so its finger does not stay pressed.
    const TouchInput::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchInput::Phase::Down
                                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchInput::Phase::Move
                                                                         : TouchInput::Phase::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did nothing in this event; without this check a second
        // finger's start would press the first again.
        if (!touch.isChanged) continue;
        input->Touch(phase, touch.identifier, static_cast<double>(touch.clientX), static_cast<double>(touch.clientY));
    }
    return EM_TRUE;  // no scroll, no zoom, no mouse copy
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<TouchInput*>(self);
    // Only the main button plays. Moves pass whatever the field says, as it names no button for
    // them.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const TouchInput::Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? TouchInput::Phase::Down
                                    : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? TouchInput::Phase::Move
                                                                         : TouchInput::Phase::Up;
    input->Mouse(phase, static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The browser keeps the plain `this` pointer, so the object must stay where it is until the
// destructor takes the callbacks off.
TouchInput::TouchInput(Scene& scene, const PageCanvas& canvas) : scene_(scene), canvas_(canvas) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // A drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
}

TouchInput::~TouchInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Browser identifiers can be any number, so each is tied to a slot: 7 and 9 become fingers 1 and
// 2, and once 7 lifts, a new touch 12 becomes finger 1. Looking for a known identifier first keeps
// one touch from taking two slots.
int TouchInput::FingerFor(long identifier, bool create) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (used_[i] && touches_[i] == identifier) return static_cast<int>(i) + 1;
    }
    if (!create) return -1;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            touches_[i] = identifier;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;  // more fingers than the game follows
}

void TouchInput::Touch(Phase phase, long identifier, double pageX, double pageY) {
    const int finger = FingerFor(identifier, phase == Phase::Down);
    // Drops a touch that found no free slot, and later its moves and its end.
    if (finger < 0) return;
    const Vector2 at = canvas_.box().WindowToCanvas(canvas_.ToBufferX(pageX), canvas_.ToBufferY(pageY));
    UIInput& input = UIInput::For(scene_);
    if (phase == Phase::Down) {
        input.Down(at, finger);
        return;
    }
    // An Up moves the finger first, so that it lifts at its last point; the slot is freed only
    // afterwards.
    input.Move(at, finger);
    if (phase == Phase::Up) {
        input.Up(finger);
        used_[static_cast<std::size_t>(finger - 1)] = false;
    }
}

void TouchInput::Mouse(Phase phase, double pageX, double pageY) {
    // The mouse counts as a finger only while pressed: hovering, or a button released after a
    // press elsewhere, sends nothing.
    if (phase != Phase::Down && !mouseDown_) return;
    const Vector2 at = canvas_.box().WindowToCanvas(canvas_.ToBufferX(pageX), canvas_.ToBufferY(pageY));
    UIInput& input = UIInput::For(scene_);
    if (phase == Phase::Down) {
        // A press while one is still held means its release never arrived, so the old one ends
        // first.
        if (mouseDown_) input.Up(0);
        mouseDown_ = true;
        input.Down(at, 0);
        return;
    }
    input.Move(at, 0);
    if (phase == Phase::Up) {
        input.Up(0);
        mouseDown_ = false;
    }
}

// With the slots emptied, late moves and ends of the lifted touches find no finger and are
// ignored.
void TouchInput::Release() {
    if (!mouseDown_ && std::none_of(used_.begin(), used_.end(), [](bool used) { return used; })) return;
    UIInput::For(scene_).UpAll();
    mouseDown_ = false;
    used_.fill(false);
}

}  // namespace zp
