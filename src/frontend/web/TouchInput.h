#pragma once

#include <array>

namespace zp {

class PageCanvas;
class Scene;

// The browser's touches and mouse into the game's fingers, as the window's
// Input does with SDL's: the left mouse button is finger 0, every touch on
// the canvas a finger of its own (up to nine at once). The events are taken
// from the browser (no scrolling, zooming, text selection or mouse copies
// of touches) and handed to the game as they come.
class TouchInput {
public:
    TouchInput(Scene& scene, const PageCanvas& canvas);
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    // Lifts every finger (the page was hidden).
    void Release();

    // For the browser's callbacks.
    enum class Phase { Down, Move, Up };
    void Touch(Phase phase, long identifier, double pageX, double pageY);
    void Mouse(Phase phase, double pageX, double pageY);

private:
    int FingerFor(long identifier, bool create);

    Scene& scene_;
    const PageCanvas& canvas_;
    bool mouseDown_ = false;
    std::array<long, 9> touches_{};  // the browser's touch ids; slot i is finger i + 1
    std::array<bool, 9> used_{};
};

}  // namespace zp
