#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace zp {

// Queries on the active navigation mesh of the current scene; all false
// while no surface is active.
class NavMesh {
public:
    NavMesh() = delete;

    // Nearest mesh point within `maxDistance` of `source`, at the ground's height.
    static bool SamplePosition(Vector3 source, float maxDistance, Vector3& out);
    // Corners of the shortest walk from `from` to `to` (see NavigationWorld).
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
};

}  // namespace zp
