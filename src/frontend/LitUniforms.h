#pragma once

// Where a lit program keeps what every lit thing is drawn with (the view,
// the sun, the ambient light, the fog, the sun's map and the point lights),
// found once, and the frame's values handed to it: the shapes' programs and
// the bodies' share it.

#include "frontend/DrawLists.h"
#include "frontend/GLApi.h"
#include "frontend/PointLightUniforms.h"

namespace zp {

class GlProgram;

struct LitUniforms {
    GLint viewProj = -1, cameraPosition = -1, cameraForward = -1, lightDirection = -1, lightColor = -1,
          ambient = -1, fogColor = -1, fog = -1, lightViewProj = -1, shadowTexel = -1;
    PointLightUniforms points;  // the sunlit programs' only

    // Also points the program's shadow map, if it reads one, at kSunMapUnit;
    // leaves the program in use.
    void Find(const GlProgram& program);
    // Into the program in use; the sun's map and the point lights only when
    // `sunlit` (the programs that read them).
    void Set(const DrawView& view, bool sunlit) const;
};

}  // namespace zp
