#pragma once

#include <array>
#include <cstdint>

union SDL_Event;

namespace zp {

class Scene;
struct Letterbox;

// Real fingers into the game, exactly as the driver's down/move/up go: the
// left mouse button is finger 0, each touch on the screen another finger.
// Positions become canvas pixels through the letterbox.
class Input {
public:
    // Returns whether the event was a pointer event (and used).
    bool Handle(const SDL_Event& event, Scene& scene, const Letterbox& box, int pointWidth, int pointHeight);
    // Lifts every finger (the window lost focus).
    void Release(Scene& scene);

private:
    int FingerFor(std::int64_t touchFinger, bool create);

    bool mouseDown_ = false;
    // Touch fingers by SDL's id; slot i is finger id i + 1.
    std::array<std::int64_t, 9> touches_{};
    std::array<bool, 9> touchUsed_{};
};

}  // namespace zp
