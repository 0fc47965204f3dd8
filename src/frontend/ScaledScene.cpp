/*
 * Redirects the caller's drawing into a smaller offscreen colour and depth buffer, then stretches
 * the colour over the box. Begin goes before the scene's draws and End after them, with drawing_
 * telling End whether there is anything to blit. Storage is reallocated only when the scaled size
 * changes, and one failure turns scaling off for good.
 */
#include "frontend/ScaledScene.h"

#include <algorithm>
#include <cmath>

namespace zp {

ScaledScene::~ScaledScene() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

int ScaledScene::Scaled(int pixels, float scale) {
    // Halves round away from zero: 1281 at 0.5 is 640.5, giving 641.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

bool ScaledScene::Resize(int width, int height) {
    if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // After a failure the window's framebuffer stays bound for Begin's unscaled fallback.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    return complete;
}

int ScaledScene::Begin(const Letterbox& box, float scale) {
    drawing_ = false;
    if (scale >= 1.0f || failed_ || box.width <= 0 || box.height <= 0) return box.height;
    const int width = Scaled(box.width, scale);
    const int height = Scaled(box.height, scale);
    if ((width != width_ || height != height_) && !Resize(width, height)) {
        failed_ = true;
        return box.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // A scissor set for the box, in window coordinates, would clip this smaller target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    drawing_ = true;
    return height;
}

void ScaledScene::End(const Letterbox& box) {
    if (!drawing_) return;
    drawing_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(box.x, box.y, box.width, box.height);
    // The scissor also clips blits, so it must match the box first.
    glScissor(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    // Depth stays behind: OpenGL allows linear filtering for colour only.
    glBlitFramebuffer(0, 0, width_, height_, box.x, box.y, box.x + box.width, box.y + box.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zp
