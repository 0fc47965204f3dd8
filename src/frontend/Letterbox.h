#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace zp {

// Where the 1920×1080 canvas sits in a window of any shape: scaled to fit
// and centred, black bars on the rest. The 3D view and the UI share it, so
// hit-point bars placed through the camera's projection land on their zombies.
struct Letterbox {
    int windowWidth = 0;   // drawable pixels
    int windowHeight = 0;
    int x = 0;             // the canvas in drawable pixels, origin bottom-left (as OpenGL)
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1.0f;    // drawable pixels per canvas pixel

    static Letterbox Fit(int drawableWidth, int drawableHeight) {
        Letterbox box;
        box.windowWidth = drawableWidth;
        box.windowHeight = drawableHeight;
        if (drawableWidth <= 0 || drawableHeight <= 0) return box;
        box.scale = std::min(static_cast<float>(drawableWidth) / kCanvasSize.x,
                             static_cast<float>(drawableHeight) / kCanvasSize.y);
        box.width = std::max(1, static_cast<int>(std::lround(kCanvasSize.x * box.scale)));
        box.height = std::max(1, static_cast<int>(std::lround(kCanvasSize.y * box.scale)));
        box.x = (drawableWidth - box.width) / 2;
        box.y = (drawableHeight - box.height) / 2;
        return box;
    }

    // A drawable pixel with the origin top-left (as pointer events come) to
    // canvas pixels (origin bottom-left), clamped to the canvas: a finger in
    // a black bar is at the canvas edge.
    Vector2 WindowToCanvas(float windowX, float windowY) const {
        if (width <= 0 || height <= 0) return {};
        const float fromLeft = windowX - static_cast<float>(x);
        const float fromBottom = static_cast<float>(windowHeight) - windowY - static_cast<float>(y);
        return {std::clamp(fromLeft / static_cast<float>(width) * kCanvasSize.x, 0.0f, kCanvasSize.x),
                std::clamp(fromBottom / static_cast<float>(height) * kCanvasSize.y, 0.0f, kCanvasSize.y)};
    }
};

}  // namespace zp
