/*
 * Opens the SDL window with its OpenGL context and releases both again. Open does the work in a
 * fixed order: video subsystem, context attributes, window, context, version check, swap interval.
 * The other methods pass straight to SDL and rely on the window Open made.
 */
#include "frontend/Window.h"

#include "frontend/GLApi.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

namespace zp {
namespace {

// The graphics driver stays mapped until the process ends: unloading it at
// shutdown gains nothing, and its last allocations would show as leaks. (The
// browser loads no driver.)
void KeepLoadedLibraries() {
#ifndef __EMSCRIPTEN__
    // Visits each library mapped so far. RTLD_NOLOAD loads nothing new and RTLD_NODELETE pins what
    // is there; the main program, listed with an empty name, is skipped. Returning 0 continues the
    // walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // Made as soon as the subsystem is up, so that every later failure return runs the destructor,
    // which frees what exists and balances SDL_InitSubSystem.
    std::unique_ptr<Window> window(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->driver_ = driver ? driver : "";
    const bool invisible = window->driver_ == "offscreen" || window->driver_ == "dummy";
    // An SDL_VIDEODRIVER in the environment counts as a deliberate choice and lifts the refusal.
    if (invisible && settings.needVisibleDisplay && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to show the window on (video driver \"" + window->driver_ + "\")";
        return nullptr;
    }

#ifdef __EMSCRIPTEN__
    const bool es = true;
#else
    const bool es = settings.es;
#endif
    // SDL reads these when the window and context are created, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window->window_ = SDL_CreateWindow("zpost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                       settings.height, flags);
    if (!window->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, 320, 180);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("cannot create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, static_cast<SDL_GLContext>(window->context_));
    // Called once the context exists, since the driver's libraries are mapped by then.
    KeepLoadedLibraries();
#ifndef __EMSCRIPTEN__
    // Ten times the major version plus the minor, as epoxy_gl_version counts: 3.3 is 33. A context
    // of the wrong kind is refused too, even if its version is high enough.
    const int needed = es ? 30 : 33;
    if (epoxy_gl_version() < needed || GlIsEs() != es) {
        error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the driver gives " +
                (GlIsEs() ? "OpenGL ES " : "OpenGL ") + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
#endif
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->renderer_ = renderer ? renderer : "";

    if (settings.vsync) {
        // Adaptive first (late frames tear instead of halving the rate), then plain.
        window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

// Context before window, window before subsystem: each depends on the next. Either pointer may be
// null after a failed Open.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop variant keeps the screen's current mode; 0 returns to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace zp
