#pragma once

namespace zp {

class BrowserGame;
class PageCanvas;

// The functions the page reads the game through (web/page.js makes them
// `zpost.state()`, `zpost.summary()`, `zpost.rect(path)`, `zpost.picture()`,
// `zpost.stored(key)`): for tests that
// touch what the player sees, and for a host page.
void InstallPageHooks(BrowserGame& game, const PageCanvas& canvas);

}  // namespace zp
