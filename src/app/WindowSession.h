#pragma once

#include <istream>
#include <string>

#include "app/Options.h"

namespace zp {

// Starts the game and plays it in the window (frontend/RunInWindow), handing
// the window the game's side of the bargain (WindowGame). Returns the exit
// code: 0, or 2 when the game or the window cannot start or the script has
// a bad line.
int PlayInWindow(const Options& options, const std::string& executablePath, std::istream* script);

}  // namespace zp
