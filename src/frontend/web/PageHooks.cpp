#include "frontend/web/PageHooks.h"

#include <optional>
#include <string>

#include <emscripten.h>

#include "frontend/web/BrowserGame.h"
#include "frontend/web/PageCanvas.h"
#include "platform/core/Run.h"
#include "platform/storage/SaveStore.h"

namespace zp {
namespace {

BrowserGame* hookedGame = nullptr;
const PageCanvas* hookedCanvas = nullptr;
std::string answer;  // the text handed to the page, kept until the next call

}  // namespace

void InstallPageHooks(BrowserGame& game, const PageCanvas& canvas) {
    hookedGame = &game;
    hookedCanvas = &canvas;
}

extern "C" {

// The driver's `state` snapshot.
EMSCRIPTEN_KEEPALIVE const char* zpost_state() {
    answer = hookedGame ? hookedGame->StateJson() : "null";
    return answer.c_str();
}

// The driver's `summary` line.
EMSCRIPTEN_KEEPALIVE const char* zpost_summary() {
    answer = hookedGame ? hookedGame->SummaryJson() : "null";
    return answer.c_str();
}

// The canvas rect of OWNER/FIELD.
EMSCRIPTEN_KEEPALIVE const char* zpost_rect(const char* path) {
    answer = hookedGame ? hookedGame->RectJson(path) : "null";
    return answer.c_str();
}

// The text the save store holds under `key`; null when it holds none.
EMSCRIPTEN_KEEPALIVE const char* zpost_stored(const char* key) {
    SaveStore* store = Run::Get().store();
    const std::optional<std::string> text = store ? store->GetText(key) : std::nullopt;
    if (!text) return nullptr;
    answer = *text;
    return answer.c_str();
}

// Where the 1920×1080 picture lies on the page, in page pixels from the top left.
EMSCRIPTEN_KEEPALIVE const char* zpost_picture() {
    if (!hookedCanvas) return "null";
    const Letterbox& box = hookedCanvas->box();
    const float ratio = hookedCanvas->ratio();
    const int top = box.windowHeight - box.y - box.height;
    answer = "{\"x\":" + std::to_string(box.x / ratio) + ",\"y\":" + std::to_string(top / ratio) +
             ",\"width\":" + std::to_string(box.width / ratio) + ",\"height\":" + std::to_string(box.height / ratio) +
             ",\"pixelRatio\":" + std::to_string(ratio) + ",\"bufferWidth\":" + std::to_string(box.windowWidth) +
             ",\"bufferHeight\":" + std::to_string(box.windowHeight) + "}";
    return answer.c_str();
}

}  // extern "C"

}  // namespace zp
