#pragma once

// When the sun's shadow map is drawn again. Drawing it (the street's casters
// and every body skinned a second time) costs a software rasteriser about as
// much as the rest of the 3D frame, and what moves in it, the zombies walking,
// moves a texel or two from one frame to the next: while the sun's view
// holds still the map is drawn every other frame, and the frame between
// shades with it as it stands. A view that moved (the camera turned, kicked
// or shook) is drawn at once, since every shadow would be off by the move.

#include "frontend/Mat4.h"

namespace zp {

class SunMapRefresh {
public:
    // Whether the map is to be drawn for this frame, seen from `lightViewProj`.
    bool Due(const Mat4& lightViewProj);
    // The map is stale (the sun's shadows were off): the next frame draws it.
    void Forget() { drawn_ = false; }

private:
    bool drawn_ = false;  // the map holds the view `view_`
    bool kept_ = false;   // and the last frame shaded with it as it stood
    Mat4 view_;
};

}  // namespace zp
