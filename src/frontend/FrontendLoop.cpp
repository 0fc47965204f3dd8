#include "frontend/FrontendLoop.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>

#include "frontend/GLApi.h"

#include <SDL.h>

#include "frontend/AudioDevice.h"
#include "frontend/FrameStats.h"
#include "frontend/Input.h"
#include "frontend/Letterbox.h"
#include "frontend/Renderer3D.h"
#include "frontend/ScaledScene.h"
#include "frontend/Screenshot.h"
#include "frontend/UiRenderer.h"
#include "frontend/Window.h"
#include "frontend/WindowScript.h"
#include "platform/core/Scene.h"
#include "platform/ui/ImmediateGui.h"

namespace zp {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
float Millis(Clock::duration d) { return static_cast<float>(std::chrono::duration<double, std::milli>(d).count()); }

// Without vsync (Xvfb, some drivers) the loop holds itself to this rate.
constexpr double kCappedFrame = 1.0 / 60.0;
// Events after which nobody may be looking at the battle.
bool HidesTheGame(Uint8 windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_MINIMIZED ||
           windowEvent == SDL_WINDOWEVENT_HIDDEN;
}

// The longest real frame fed to the game: a stall does not jump the battle ahead.
constexpr float kLongestFrame = 0.1f;
// Frame-time figures leave out the start (loading, the spawn burst).
constexpr double kWarmUpSeconds = 3.0;

}  // namespace

int RunInWindow(const WindowSettings& options, WindowGame& game, std::istream* scriptStream) {
    std::string error;
    const bool pictureRun = !options.screenshotPath.empty();
    const bool measuring = options.fpsReport;
    Window::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.vsync = !pictureRun && !measuring;
    settings.needVisibleDisplay = !pictureRun && !measuring;
    settings.es = options.gles;
    // Touch is handled as touch; no mouse copies of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::cerr << "zpost: cannot open the game window: " << error << "\n";
        return 2;
    }

    int code = 0;
    {
        Renderer3D world;
        ScaledScene scaledScene;
        UiRenderer ui;
        if (!world.Init(error) || !ui.Init(error)) {
            std::cerr << "zpost: " << error << "\n";
            return 2;
        }
        ui.SetWeaponKinds([&game](int weaponId) { return game.WeaponKind(weaponId); });
        world.SetSurfaces(game.PaintSurfaces());
        AudioDevice audio;
        audio.Open();

        WindowScript script([&game](const std::string& line, long& frames, float& seconds, bool& isWait) {
            return game.ParseTiming(line, frames, seconds, isWait);
        });
        if (scriptStream) script.Load(*scriptStream);

        Scene* built = game.BuildScene(error);
        if (!built) {
            std::cerr << "zpost: " << error << "\n";
            return 2;
        }
        Scene& scene = *built;

        Input input;
        FrameStats stats;
        // Counts the fragments a measured frame writes.
        GLuint fragmentQuery = 0;
        // (OpenGL ES has no sample counts: its figures leave the fragments out.)
        if (measuring && GlCountsSamples()) glGenQueries(1, &fragmentQuery);
        std::size_t warmUpFrames = 0;
        int stressStep = options.stress > 0 || options.stressKinds ? 0 : 3;
        bool capped = !window->hasVsync() && !pictureRun && !measuring;
        int fastFrames = 0;

        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        Clock::time_point frameDue = start;  // when the next frame may begin, under a cap
        bool running = true;
        while (running) {
            const Clock::time_point frameStart = Clock::now();
            const std::clock_t cpuStart = std::clock();
            const float realDelta = static_cast<float>(Seconds(frameStart - last));
            last = frameStart;
            const double now = Seconds(frameStart - start);
            if (now < kWarmUpSeconds) warmUpFrames = stats.count() + 1;

            int drawableWidth = 0, drawableHeight = 0, pointWidth = 0, pointHeight = 0;
            window->DrawableSize(drawableWidth, drawableHeight);
            window->PointSize(pointWidth, pointHeight);
            const Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);

            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    if (event.key.keysym.sym == SDLK_ESCAPE) game.TogglePause();
                    if (event.key.keysym.sym == SDLK_F11) window->ToggleFullscreen();
                    if (event.key.keysym.sym == SDLK_F3) game.ToggleFrameRate();
                } else if (event.type == SDL_WINDOWEVENT && HidesTheGame(event.window.event)) {
                    input.Release(scene);
                    // Picture and measuring runs play on whatever the desktop does.
                    if (!pictureRun && !measuring) game.WindowHidden();
                } else {
                    input.Handle(event, scene, box, pointWidth, pointHeight);
                }
            }
            if (!running) break;

            bool lastFrame = false;
            if (stressStep < 3) {
                // A battle with many walking zombies, for the figures.
                bool quit = false;
                if (stressStep == 0) game.RunLine("click UIButtons/startGame", quit, error);
                if (stressStep == 1) game.RunLine("click UIManager/guide", quit, error);
                if (stressStep == 2 && options.stressKinds) game.SpawnZombieKinds();
                if (stressStep == 2 && options.stress > 0) game.SpawnStressField(options.stress);
                ++stressStep;
            } else {
                std::string line;
                int number = 0;
                if (script.Next(now, pictureRun, line, number)) {
                    bool quit = false;
                    if (!game.RunLine(line, quit, error)) {
                        std::cerr << "zpost: script line " << number << ": " << error << " (\"" << line << "\")\n";
                        code = 2;
                        break;
                    }
                    lastFrame = quit;
                }
                if (pictureRun && script.finished(now)) lastFrame = true;
            }

            const Clock::time_point logicStart = Clock::now();
            // A picture run steps the game and the picture alike by the script's
            // step: same seed and script, same picture (a teleport's flash
            // faded by the real frame times differed from run to run).
            const float frameSeconds =
                pictureRun ? options.fixedFrameSeconds : std::clamp(realDelta, 0.0f, kLongestFrame);
            scene.Tick(frameSeconds);
            if (ImmediateGui* gui = ImmediateGui::Find(scene)) gui->RunPass();
            const Clock::time_point renderStart = Clock::now();

            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, drawableWidth, drawableHeight);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glViewport(box.x, box.y, box.width, box.height);
            glScissor(box.x, box.y, box.width, box.height);
            glEnable(GL_SCISSOR_TEST);
            if (fragmentQuery) glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery);
            const bool high = game.HighGraphics();
            world.SetSunShadows(high);
            const int sceneHeight = scaledScene.Begin(box, high ? 1.0f : ScaledScene::kLowGraphicsScale);
            world.Draw(scene, kCanvasSize.x / kCanvasSize.y, sceneHeight, frameSeconds);
            scaledScene.End(box);
            const Clock::time_point uiStart = Clock::now();
            ui.Draw(scene, box);
            glDisable(GL_SCISSOR_TEST);
            if (fragmentQuery) glEndQuery(GL_SAMPLES_PASSED);
            const Clock::time_point renderEnd = Clock::now();
            if (measuring) glFinish();
            const Clock::time_point finished = Clock::now();
            GLuint fragments = 0;
            // After glFinish the count is there without a wait.
            if (fragmentQuery) glGetQueryObjectuiv(fragmentQuery, GL_QUERY_RESULT, &fragments);

            if (lastFrame && pictureRun) {
                if (!Screenshot::Write(options.screenshotPath, drawableWidth, drawableHeight, error)) {
                    std::cerr << "zpost: " << error << "\n";
                    code = 2;
                }
            }
            window->Swap();

            FrameStats::Frame frame;
            frame.frameMs = Millis(Clock::now() - frameStart);
            frame.cpuMs = static_cast<float>(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
            frame.logicMs = Millis(renderStart - logicStart);
            frame.renderMs = Millis(renderEnd - renderStart);
            frame.gpuWaitMs = Millis(finished - renderEnd);
            const Renderer3D::Stats& drawn = world.stats();
            frame.collectMs = drawn.collectMs;
            frame.uiMs = Millis(renderEnd - uiStart);
            frame.drawCalls = drawn.drawCalls + 1;
            frame.binds = drawn.binds + 2;
            frame.uploads = drawn.uploads + 1;
            frame.instances = drawn.instances;
            frame.vertices = drawn.vertices + 4 * static_cast<long>(ui.stats().quads);
            frame.triangles = drawn.triangles + 2 * static_cast<long>(ui.stats().quads);
            frame.fragments = static_cast<long>(fragments);
            frame.models = drawn.models;
            frame.particles = drawn.particles;
            frame.sunMapDrawn = drawn.sunMapDrawn;
            stats.Add(frame);
            if (lastFrame) running = false;

            // Vsync that does not wait is no vsync.
            if (!capped && !pictureRun && !measuring && stats.count() < 240) {
                fastFrames += frame.frameMs < 4.0f ? 1 : 0;
                if (fastFrames > 60) capped = true;
            }
            // The player's cap (30 saves battery) holds with vsync too; without
            // vsync the loop never runs faster than 60.
            // Frames are due at a steady beat, so a sleep that overran is made
            // up in the next frame; a frame late by more than one beat starts
            // the beat again.
            const double wanted = 1.0 / std::max(game.FrameRateCap(), 1);
            const double beat = capped ? std::max(wanted, kCappedFrame) : wanted;
            if (!pictureRun && !measuring && (capped || wanted > kCappedFrame + 1e-6)) {
                const Clock::time_point now = Clock::now();
                frameDue += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(beat));
                if (frameDue < now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(beat))) {
                    frameDue = now;
                } else if (frameDue > now) {
                    SDL_Delay(static_cast<Uint32>(Seconds(frameDue - now) * 1000.0));
                }
            } else {
                frameDue = Clock::now();
            }
        }

        if (measuring) {
            int dw = 0, dh = 0;
            window->DrawableSize(dw, dh);
            const std::size_t alive = game.ZombiesOnField();
            std::cout << std::flush;
            stats.Report(std::cout,
                         std::to_string(dw) + "x" + std::to_string(dh) + ", " + window->glRenderer() + ", video " +
                             window->videoDriver() + ", " + std::to_string(alive) + " zombies on the field at the end",
                         warmUpFrames);
        }
        if (fragmentQuery) glDeleteQueries(1, &fragmentQuery);
        audio.Close();
        // Leave through the normal disable steps while the window still exists.
        game.Stop();
    }
    return code;
}

}  // namespace zp
