#pragma once

#include <string>

namespace zp {

// The calls from the game to its page (web/page.js, `zpostPage`): what only
// the browser can do, and what the page tells a host page or a test.
namespace page {

// Copies the save folder to the browser's storage (IndexedDB); `done` is
// called with the result (true: it reached storage) from a later event.
void SyncSaves(void (*done)(void* context, bool stored), void* context);
// A value reached storage: the page's equivalent of the driver's `saved` line.
void ReportSaved(const std::string& key, const std::string& value, bool removed);
// A copy to storage failed; the values stay unreported until one succeeds.
void ReportSaveFailed(const std::string& reason);
// Vibrates for `milliseconds` where the browser can.
void Vibrate(int milliseconds);
// An analytics event: to the console and the page's replaceable hook.
void Analytics(const std::string& name, const std::string& argsJson);
// The first frame is drawn.
void FirstFrame();
// A frame is drawn (the page counts them).
void FrameDrawn();
// The game cannot run; the page shows `message`.
void Fail(const std::string& message);

}  // namespace page
}  // namespace zp
