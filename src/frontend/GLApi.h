#pragma once

// The one door to OpenGL for the window: OpenGL 3.3 core through libepoxy on
// the desktop, OpenGL ES 3.0 (WebGL2) in the browser. Every GL call the
// window makes is in both; what only the desktop has (counting the samples
// a frame writes) is asked for through the functions below.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// Named for the desktop's sample count; never asked for on ES (GlCountsSamples).
#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif

namespace zp {

// True when the current context is OpenGL ES (always in the browser; on the
// desktop when the window was asked for one, to try the browser's path).
inline bool GlIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

// Occlusion queries that count samples (GL_SAMPLES_PASSED): ES 3.0 only
// answers whether any sample passed.
inline bool GlCountsSamples() { return !GlIsEs(); }

}  // namespace zp
