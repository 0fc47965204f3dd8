/*
 * Starts the game in the page and draws its frames. RunInBrowser builds the one Page, opens the
 * WebGL2 context and only then makes what draws with it, followed by the scene, the input, the
 * saves and the hooks. The browser then calls Frame, which ticks the scene, draws the world and
 * the interface over it, and flushes the saves. OnVisibility works on the same Page and uses its
 * input and saves without a check, so its callback is set after both exist.
 */
#include "frontend/web/BrowserLoop.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "frontend/AudioDevice.h"
#include "frontend/GLApi.h"
#include "frontend/Renderer3D.h"
#include "frontend/ScaledScene.h"
#include "frontend/UiRenderer.h"
#include "frontend/web/PageBridge.h"
#include "frontend/web/PageCanvas.h"
#include "frontend/web/PageHooks.h"
#include "frontend/web/SaveSync.h"
#include "frontend/web/TouchInput.h"
#include "platform/core/Run.h"
#include "platform/core/Scene.h"
#include "platform/ui/ImmediateGui.h"

namespace zp {
namespace {

// The longest real frame fed to the game: a stall (or a tab coming back)
// does not jump the battle ahead.
constexpr double kLongestFrame = 0.1;

// Everything the page's frames use; it lives as long as the page.
struct Page {
    explicit Page(BrowserGame& g) : game(g) {}
    BrowserGame& game;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    PageCanvas canvas;
    std::unique_ptr<Renderer3D> world;
    ScaledScene scaledScene;
    std::unique_ptr<UiRenderer> ui;
    AudioDevice audio;
    Scene* scene = nullptr;
    std::unique_ptr<TouchInput> input;
    std::unique_ptr<SaveSync> saves;
    // Milliseconds from emscripten_get_now at the last frame, or at the page's return to view.
    double last = 0;
    bool drawn = false;
    int cap = 60;
    int stress = 0;      // extra zombies for measuring
    int stressStep = 3;  // 0..2 while the measured battle is being set up
};

// Held here, not on RunInBrowser's stack: that function returns while the browser goes on calling
// Frame and OnVisibility with a plain pointer to this Page.
std::unique_ptr<Page> thePage;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* page = static_cast<Page*>(data);
    if (event->hidden) {
        // As the phone's home button: fingers lifted, the battle paused, the
        // writes on their way to storage now.
        page->input->Release();
        page->game.WindowHidden();
        page->saves->Flush();
    } else {
        // Time spent hidden is not played: the next frame counts from here.
        page->last = emscripten_get_now();
    }
    return EM_FALSE;
}

// The starting cap of 60 matches a loop started at every animation frame, so the timing is touched
// only when the player's choice differs from the one in force.
void FollowFrameRateCap(Page& page) {
    const int cap = page.game.FrameRateCap();
    if (cap == page.cap) return;
    page.cap = cap;
    // Every second animation frame at 30 (screens refresh at 60).
    emscripten_set_main_loop_timing(EM_TIMING_RAF, cap <= 30 ? 2 : 1);
}

void Frame(void* data) {
    Page& page = *static_cast<Page*>(data);
    const double now = emscripten_get_now();
    // Milliseconds to seconds, within bounds: 16 ms gives 0.016, a stall of 2500 ms gives 0.1, and
    // a clock that stepped back gives 0.
    const double delta = std::clamp((now - page.last) / 1000.0, 0.0, kLongestFrame);
    page.last = now;
    page.canvas.Follow();
    const Letterbox& box = page.canvas.box();

    // One step a frame, so that the scene ticks between the two clicks and again before the
    // zombies are put on the field.
    if (page.stressStep < 3) {
        // A battle with many walking zombies, for the figures.
        bool quit = false;
        std::string error;
        if (page.stressStep == 0) page.game.RunLine("click UIButtons/startGame", quit, error);
        if (page.stressStep == 1) page.game.RunLine("click UIManager/guide", quit, error);
        if (page.stressStep == 2) page.game.SpawnStressField(page.stress);
        ++page.stressStep;
    }
    page.scene->Tick(static_cast<float>(delta));
    if (ImmediateGui* gui = ImmediateGui::Find(*page.scene)) gui->RunPass();

    // The scissor test also limits glClear. It is off here so that the bars around the picture
    // turn black too, then on again to keep the drawing inside the box.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, page.canvas.width(), page.canvas.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(box.x, box.y, box.width, box.height);
    glScissor(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    const bool high = page.game.HighGraphics();
    page.world->SetSunShadows(high);
    // Only the world is drawn between Begin and End, at the height Begin returns; the interface
    // follows End and is given the whole box in either graphics setting.
    const int sceneHeight = page.scaledScene.Begin(box, high ? 1.0f : ScaledScene::kLowGraphicsScale);
    page.world->Draw(*page.scene, kCanvasSize.x / kCanvasSize.y, sceneHeight, static_cast<float>(delta));
    page.scaledScene.End(box);
    page.ui->Draw(*page.scene, box);
    glDisable(GL_SCISSOR_TEST);

    // After the tick, so that the writes of this frame can go together in one copy.
    page.saves->Flush();
    FollowFrameRateCap(page);
    if (!page.drawn) {
        page.drawn = true;
        page::FirstFrame();
    }
    page::FrameDrawn();
}

// Major version 2 asks for WebGL2. Failure comes back as a handle of zero or less, and a new
// context must be made current before the first GL call.
bool OpenContext(Page& page, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    page.context = emscripten_webgl_create_context("#canvas", &attributes);
    if (page.context <= 0) {
        error = "this browser has no WebGL2";
        return false;
    }
    emscripten_webgl_make_context_current(page.context);
    return true;
}

}  // namespace

int RunInBrowser(BrowserGame& game, int stress) {
    thePage = std::make_unique<Page>(game);
    Page& page = *thePage;
    page.stress = stress;
    // With no stress the steps start at 3, already over; with 40, say, steps 0, 1 and 2 run in the
    // first three frames.
    page.stressStep = stress > 0 ? 0 : 3;
    std::string error;
    page.canvas.Follow();
    if (!OpenContext(page, error)) {
        page::Fail(error);
        return 2;
    }
    page.world = std::make_unique<Renderer3D>();
    page.ui = std::make_unique<UiRenderer>();
    if (!page.world->Init(error) || !page.ui->Init(error)) {
        page::Fail(error);
        return 2;
    }
    // The lambda keeps a reference to the game, as the Page does, so the game must outlive this
    // call.
    page.ui->SetWeaponKinds([&game](int weaponId) { return game.WeaponKind(weaponId); });
    page.world->SetSurfaces(game.PaintSurfaces());
    // The browser starts the sound on the first touch (web/page.js).
    page.audio.Open();
    page.scene = game.BuildScene(error);
    if (!page.scene) {
        page::Fail(error);
        return 2;
    }
    page.input = std::make_unique<TouchInput>(*page.scene, page.canvas);
    page.saves = std::make_unique<SaveSync>(*Run::Get().store());
    InstallPageHooks(game, page.canvas);
    emscripten_set_visibilitychange_callback(&page, EM_FALSE, OnVisibility);
    // Taken last, so that loading time does not count in the first frame.
    page.last = emscripten_get_now();
    // A rate of 0 follows the browser's animation frames; the last 0 makes this call return
    // instead of never coming back.
    emscripten_set_main_loop_arg(Frame, &page, 0, 0);
    return 0;
}

}  // namespace zp
