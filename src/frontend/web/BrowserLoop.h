#pragma once

#include "frontend/web/BrowserGame.h"

namespace zp {

// Plays the game in the page: a WebGL2 context on the page's canvas, the
// browser's touch and mouse as fingers, sound through Web Audio, saves kept
// in the browser's storage; one frame at each of the browser's animation
// frames. Returns at once (the browser calls the frames); 2 when WebGL2 or
// the game cannot start.
// `stress` > 0 (for measuring) starts a battle at once with that many more
// zombies, as the window's --stress does.
int RunInBrowser(BrowserGame& game, int stress = 0);

}  // namespace zp
