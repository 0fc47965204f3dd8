#pragma once

// Where a lit program keeps its point lights (shaders/mesh.frag with
// POINT_LIGHTS), found once, and the frame's lights handed to it: the
// shapes' programs and the bodies' share it.

#include "frontend/DrawLists.h"
#include "frontend/GLApi.h"

namespace zp {

class GlProgram;

struct PointLightUniforms {
    GLint count = -1, place = -1, color = -1;

    // Nothing found in a program without point lights; Set then does nothing.
    void Find(const GlProgram& program);
    // Into the program in use.
    void Set(const DrawView& view) const;
};

}  // namespace zp
