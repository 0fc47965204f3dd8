#pragma once

#include "platform/core/Run.h"

namespace zp {

// Begins a fresh run of the game: the runtime's run state (Run::Reset with
// `settings`, the game's collision layers filled in when none are given)
// and the game's own: the tables forgotten, the progress back to a new
// game's. The executable calls it once at start-up; the test fixtures call
// it in their set-up and tear-down.
void ResetGameRun(RunSettings settings = {});

}  // namespace zp
