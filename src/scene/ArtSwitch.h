#pragma once

// Whether the scene is built for a window that draws it: only then do the
// zombies get their skinned bodies and the motions that pose them. A run
// without a window (headless, the tests) builds the plain parts and pays for
// no art, so its battles cost what they always did.

namespace zp {

bool DrawsBodies();
// Set by the window's start-up before the scene is built.
void SetDrawsBodies(bool on);

}  // namespace zp
