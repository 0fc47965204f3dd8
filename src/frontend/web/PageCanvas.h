#pragma once

#include "frontend/Letterbox.h"

namespace zp {

// The page's canvas fills the browser's view (the page's style places it at
// the top left); its drawing buffer follows the view's size times the
// device pixel ratio, capped so that the 16:9 picture is never drawn with
// more pixels than the game's 1920×1080 canvas: on a phone of ratio 3 the
// fragment cost stays that of 1080 lines.
class PageCanvas {
public:
    static constexpr float kMaxPixelRatio = 3.0f;

    // Reads the view's size and resizes the drawing buffer when it changed.
    void Follow();

    int width() const { return width_; }    // drawing buffer, pixels
    int height() const { return height_; }
    float ratio() const { return ratio_; }  // buffer pixels per page pixel
    const Letterbox& box() const { return box_; }

    // The drawing-buffer pixel (origin top left) under a page point.
    float ToBufferX(double pageX) const { return static_cast<float>(pageX) * ratio_; }
    float ToBufferY(double pageY) const { return static_cast<float>(pageY) * ratio_; }

private:
    int width_ = 0, height_ = 0;
    float ratio_ = 1.0f;
    Letterbox box_;
};

}  // namespace zp
