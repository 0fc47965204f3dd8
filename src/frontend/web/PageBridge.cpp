/*
 * Carries calls from the game to the page's script, and one answer back. The functions in `page`
 * pass C strings to the EM_JS bodies, which copy them into JavaScript strings during the call, so
 * the pointers need not last longer. Only SyncSaves is answered later, through zpost_saves_stored.
 */
#include "frontend/web/PageBridge.h"

#include <emscripten.h>

namespace zp {
namespace {

// clang-format off
EM_JS(void, JsSyncSaves, (void* context), {
    zpostPage.syncSaves(function(stored) { _zpost_saves_stored(context, stored ? 1 : 0); });
});
// A removed key goes out as null, which the page can tell from an empty text.
EM_JS(void, JsReportSaved, (const char* key, const char* value, int removed), {
    zpostPage.reportSaved(UTF8ToString(key), removed ? null : UTF8ToString(value));
});
EM_JS(void, JsReportSaveFailed, (const char* reason), { zpostPage.reportSaveFailed(UTF8ToString(reason)); });
EM_JS(void, JsVibrate, (int milliseconds), { zpostPage.vibrate(milliseconds); });
// `args` must be valid JSON text, since JSON.parse throws on anything else, an empty string
// included.
EM_JS(void, JsAnalytics, (const char* name, const char* args), {
    zpostPage.analytics(UTF8ToString(name), JSON.parse(UTF8ToString(args)));
});
EM_JS(void, JsFirstFrame, (), { zpostPage.firstFrame(); });
EM_JS(void, JsFrameDrawn, (), { zpost.frames++; });
EM_JS(void, JsFail, (const char* message), { zpostPage.fail(UTF8ToString(message)); });
// clang-format on

using StoredCallback = void (*)(void* context, bool stored);
// One slot for every copy: a later SyncSaves replaces the function, while the context travels with
// its own call.
StoredCallback storedCallback = nullptr;

}  // namespace

// The page's answer to JsSyncSaves.
extern "C" EMSCRIPTEN_KEEPALIVE void zpost_saves_stored(void* context, int stored) {
    if (storedCallback) storedCallback(context, stored != 0);
}

namespace page {

void SyncSaves(void (*done)(void* context, bool stored), void* context) {
    storedCallback = done;
    JsSyncSaves(context);
}
void ReportSaved(const std::string& key, const std::string& value, bool removed) {
    JsReportSaved(key.c_str(), value.c_str(), removed ? 1 : 0);
}
void ReportSaveFailed(const std::string& reason) { JsReportSaveFailed(reason.c_str()); }
void Vibrate(int milliseconds) { JsVibrate(milliseconds); }
void Analytics(const std::string& name, const std::string& argsJson) { JsAnalytics(name.c_str(), argsJson.c_str()); }
void FirstFrame() { JsFirstFrame(); }
void FrameDrawn() { JsFrameDrawn(); }
void Fail(const std::string& message) { JsFail(message.c_str()); }

}  // namespace page
}  // namespace zp
