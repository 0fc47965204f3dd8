#pragma once

#include "frontend/GLApi.h"
#include "frontend/Letterbox.h"

namespace zp {

// Draws the 3D scene at a fraction of the canvas's pixels and scales it up
// into the canvas's box: on low graphics (half the pixels a side) a software
// rasteriser, or a weak phone's GPU, shades a quarter of the scene's
// fragments. The HUD is drawn after, straight into the box, at full size.
// Works alike on OpenGL 3.3 and OpenGL ES 3.0 / WebGL2 (a framebuffer of
// its own, blitted).
class ScaledScene {
public:
    ScaledScene() = default;
    ~ScaledScene();
    ScaledScene(const ScaledScene&) = delete;
    ScaledScene& operator=(const ScaledScene&) = delete;

    // Low graphics draws the scene at this fraction of the box, each way.
    static constexpr float kLowGraphicsScale = 0.5f;

    // The pixels a side of `pixels` is drawn at, at `scale` (0 < scale <= 1):
    // rounded, at least one.
    static int Scaled(int pixels, float scale);

    // At a scale below 1, binds the scene's framebuffer (made or resized to
    // the box at `scale`) with its viewport and no scissor, and returns the
    // height the scene is drawn at; at 1 (or when no framebuffer can be made)
    // leaves the box bound and returns its height.
    int Begin(const Letterbox& box, float scale);
    // Scales what Begin's framebuffer holds up into the box of the window's
    // own framebuffer, and leaves that bound with the box's viewport and
    // scissor; nothing when Begin bound none.
    void End(const Letterbox& box);

private:
    bool Resize(int width, int height);

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
    bool failed_ = false;  // the framebuffer could not be made: draw unscaled from then on
};

}  // namespace zp
