#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace zp {

// The game window with its OpenGL 3.3 core context (through libepoxy), or
// its OpenGL ES 3.0 one.
class Window {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool vsync = true;
        // Refuse to run on a video driver that shows nothing (offscreen,
        // dummy) unless the caller only wants pictures or figures.
        bool needVisibleDisplay = true;
        // OpenGL ES 3.0 (what WebGL2 is) instead of OpenGL 3.3 core: always
        // in the browser; on the desktop to try the browser's renderer.
        bool es = false;
    };

    // Nothing, with `error` set, when no window or context can be had.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    void ToggleFullscreen();

    // Sizes of this moment: the window in screen points (pointer events) and
    // its drawable in pixels (they differ on high-density screens).
    void PointSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;

    bool hasVsync() const { return vsync_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glRenderer() const { return renderer_; }
    std::uint32_t id() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool fullscreen_ = false;
    std::string driver_;
    std::string renderer_;
};

}  // namespace zp
