#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace zp {

// A box in world coordinates, turned about the vertical axis by `yawDegrees`.
// As walkable ground only its top face counts; as an obstacle its whole
// footprint is cut out of the ground (plus the agents' radius).
struct NavBox {
    Vector3 center;
    Vector3 size{1, 1, 1};
    float yawDegrees = 0.0f;

    float top() const { return center.y + 0.5f * std::fabs(size.y); }
    float bottom() const { return center.y - 0.5f * std::fabs(size.y); }
    // Whether the point's x/z lies within the footprint, grown by `margin`.
    bool ContainsXZ(Vector3 point, float margin = 0.0f) const;
    // Footprint corners, in order around the box, at the height of its centre.
    void Corners(Vector3 (&out)[4]) const;
};

// What a battlefield environment offers to walk on, in world coordinates.
struct NavMeshGeometry {
    std::vector<NavBox> walkable;
    std::vector<NavBox> obstacles;

    bool empty() const { return walkable.empty(); }
    // Top of the walkable box under the point's x/z whose top is nearest to
    // the point's y; false when no walkable box covers the point.
    bool GroundHeight(Vector3 point, float& height, float margin = 0.0f) const;
};

// How the walkable area is voxelised and who may walk on it.
struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // 0.25 builds a 100 x 100 field in about 40 ms, 0.2 in about 60. Agents
    // keep their radius, rounded up to whole cells, from walls.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    // 0: the crowd grows with the agents that join it (in blocks, up to
    // 65535). Above 0: a crowd of that many, fixed when the mesh is built;
    // agents beyond it are refused with an error and wait for a free place.
    int maxAgents = 0;
    // Largest radius an agent on this surface may have.
    float maxAgentRadius = 1.0f;
};

inline bool NavBox::ContainsXZ(Vector3 point, float margin) const {
    float yaw = yawDegrees * kDeg2Rad;
    // Most boxes are not turned; cos(±0) is 1 and sin(±0) is ±0 exactly.
    float c = yaw == 0.0f ? 1.0f : std::cos(yaw), s = yaw == 0.0f ? yaw : std::sin(yaw);
    float dx = point.x - center.x, dz = point.z - center.z;
    // Inverse of the yaw rotation (x' = x cos + z sin, z' = -x sin + z cos).
    float lx = c * dx - s * dz;
    float lz = s * dx + c * dz;
    return std::fabs(lx) <= 0.5f * std::fabs(size.x) + margin && std::fabs(lz) <= 0.5f * std::fabs(size.z) + margin;
}

inline void NavBox::Corners(Vector3 (&out)[4]) const {
    float yaw = yawDegrees * kDeg2Rad;
    float c = std::cos(yaw), s = std::sin(yaw);
    float hx = 0.5f * std::fabs(size.x), hz = 0.5f * std::fabs(size.z);
    const float local[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    for (int i = 0; i < 4; ++i) {
        // Rotation about +Y by yaw: x = x cos + z sin, z = -x sin + z cos.
        float x = local[i][0] * c + local[i][1] * s;
        float z = -local[i][0] * s + local[i][1] * c;
        out[i] = {center.x + x, center.y, center.z + z};
    }
}

inline bool NavMeshGeometry::GroundHeight(Vector3 point, float& height, float margin) const {
    bool found = false;
    float best = 0.0f;
    for (const NavBox& box : walkable) {
        if (!box.ContainsXZ(point, margin)) continue;
        float top = box.top();
        if (!found || std::fabs(top - point.y) < std::fabs(best - point.y)) best = top;
        found = true;
    }
    if (found) height = best;
    return found;
}

}  // namespace zp
