#pragma once

#include <istream>
#include <string>

#include "app/Options.h"

namespace zp {

// Plays the game in a window: real input, sound, the scene drawn every
// frame with real frame times; with `--screenshot` the script runs on the
// driver's fixed 1/60 s step and the last frame is written out. Closing the
// window leaves through the normal disable steps. Returns the exit code: 0,
// or 2 when the game or the window cannot start or the script has a bad line.
int RunInWindow(const Options& options, const std::string& executablePath, std::istream* script);

}  // namespace zp
