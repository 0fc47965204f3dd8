#pragma once

#include <istream>

#include "frontend/WindowGame.h"

namespace zp {

// Plays the game in a window: real input, sound, the scene drawn every
// frame with real frame times; with a screenshot path the script runs on the
// fixed step and the last frame is written out. Closing the window leaves
// through the normal disable steps. Returns the exit code: 0, or 2 when the
// window cannot start or the script has a bad line.
int RunInWindow(const WindowSettings& settings, WindowGame& game, std::istream* script);

}  // namespace zp
