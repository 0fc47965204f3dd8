/*
 * Fits the canvas's drawing buffer and the letterbox to the size the page shows the canvas at.
 */
#include "frontend/web/PageCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

#include "platform/ui/Canvas.h"

namespace zp {

void PageCanvas::Follow() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    // A canvas with no size yet keeps the last values, and the division below never meets a zero
    // height.
    if (cssWidth < 1 || cssHeight < 1) return;
    // The picture's page height: the view's, or less where the view is wider than 16:9.
    const double pictureHeight = std::min(cssHeight, cssWidth * kCanvasSize.y / kCanvasSize.x);
    const double device = std::max(1.0, emscripten_get_device_pixel_ratio());
    // A 1280×720 view on a screen of ratio 2 gets 1080 / 720 = 1.5, so a buffer of 1920×1080.
    const double ratio = std::clamp(std::min(device, kCanvasSize.y / pictureHeight), 1.0,
                                    static_cast<double>(kMaxPixelRatio));
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    ratio_ = static_cast<float>(ratio);
    // Setting a canvas's size clears it, even to the same size.
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size("#canvas", width, height);
        width_ = width;
        height_ = height;
        box_ = Letterbox::Fit(width, height);
    }
}

}  // namespace zp
