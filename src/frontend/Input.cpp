/*
 * Turns SDL mouse and touch events into finger down, move and up calls on the scene's UIInput, in
 * canvas pixels. Handle scales each position to drawable pixels, maps it through the letterbox and
 * passes it on under a finger number: 0 for the mouse, 1 to 9 for touches as FingerFor assigns
 * them. The object remembers which fingers are down, so moves and releases without a matching
 * press are dropped. Release lifts them all and forgets them, after which a finger still held is
 * ignored until it is pressed anew.
 */
#include "frontend/Input.h"

#include <algorithm>

#include <SDL.h>

#include "frontend/Letterbox.h"
#include "platform/ui/UIInput.h"

namespace zp {

int Input::FingerFor(std::int64_t touchFinger, bool create) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // A freed slot keeps its old SDL id, so the id counts only while the slot is marked used.
        if (touchUsed_[i] && touches_[i] == touchFinger) return static_cast<int>(i) + 1;
    }
    if (!create) return -1;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!touchUsed_[i]) {
            touchUsed_[i] = true;
            touches_[i] = touchFinger;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;  // more fingers than the game follows
}

bool Input::Handle(const SDL_Event& event, Scene& scene, const Letterbox& box, int pointWidth, int pointHeight) {
    // Pointer events come in screen points; the drawable may have more pixels.
    const float sx = pointWidth > 0 ? static_cast<float>(box.windowWidth) / static_cast<float>(pointWidth) : 1.0f;
    const float sy = pointHeight > 0 ? static_cast<float>(box.windowHeight) / static_cast<float>(pointHeight) : 1.0f;
    UIInput& input = UIInput::For(scene);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them would press
            // twice for one touch.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            // A second press without a release between them means the release was missed, so
            // finger 0 is lifted first.
            if (mouseDown_) input.Up(0);
            mouseDown_ = true;
            input.Down(box.WindowToCanvas(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy), 0);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            input.Move(box.WindowToCanvas(static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy), 0);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) {
                return false;
            }
            // Moves to the release point first, since Up carries no position of its own.
            input.Move(box.WindowToCanvas(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy), 0);
            input.Up(0);
            mouseDown_ = false;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int finger = FingerFor(static_cast<std::int64_t>(event.tfinger.fingerId), down);
            if (finger < 0) return false;
            // Touch positions are shares of the window.
            const Vector2 at = box.WindowToCanvas(event.tfinger.x * static_cast<float>(box.windowWidth),
                                                  event.tfinger.y * static_cast<float>(box.windowHeight));
            if (down) {
                input.Down(at, finger);
            } else if (event.type == SDL_FINGERMOTION) {
                input.Move(at, finger);
            } else {
                input.Move(at, finger);
                input.Up(finger);
                // The slot is freed after Up, ready for the next touch.
                touchUsed_[static_cast<std::size_t>(finger - 1)] = false;
            }
            return true;
        }
        default: return false;
    }
}

void Input::Release(Scene& scene) {
    if (!mouseDown_ && std::none_of(touchUsed_.begin(), touchUsed_.end(), [](bool used) { return used; })) return;
    UIInput::For(scene).UpAll();
    mouseDown_ = false;
    touchUsed_.fill(false);
}

}  // namespace zp
