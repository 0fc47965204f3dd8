#pragma once

// A mesh that bends with a skeleton: every vertex carries up to four bones
// and their weights, and a colour of its own (skin, cloth, a wound), so one
// mesh and one draw show a whole body. Triangle lists, counter-clockwise
// seen from outside, as Mesh.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

struct SkinnedMesh {
    static constexpr int kBonesPerVertex = 4;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::array<std::uint8_t, kBonesPerVertex>> bones;
    std::vector<std::array<float, kBonesPerVertex>> weights;  // sum to 1; unused slots 0
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Smooth normals from the triangles (area-weighted), then the bounds.
    void Finish();
};

// A body in two details: `near` for a model large on screen, `far` with
// fewer sides for one far down the road; and `shadow`, coarser still, for
// the shade it casts in the sun's shadow map (empty: the drawn one casts).
struct SkinnedBody {
    SkinnedMesh near;
    SkinnedMesh far;
    SkinnedMesh shadow;
};

// What is wrong with the mesh for a skeleton of `boneCount` bones (arrays of
// different lengths, an index out of range, a normal not of unit length, a
// weight below 0 or weights that do not sum to 1, a bone out of range, a
// degenerate triangle), or empty when nothing is.
std::string SkinnedMeshFault(const SkinnedMesh& mesh, std::size_t boneCount);

}  // namespace zp
