#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

// The shapes models are built from. Sizes follow the colliders: Box and
// Sphere fill the unit cube, Capsule and Cylinder are 1 wide and 2 tall along
// y, Plane is 1 × 1 in xz facing +y, Quad is 1 × 1 in xy facing −z (towards a
// camera that looks along +z, as billboards do). All are centred on the origin.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr MeshKind kAllMeshKinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                                             MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Quad};

const char* MeshKindName(MeshKind kind);

// Triangle lists with one normal and one texture coordinate per vertex;
// front faces wind counter-clockwise seen from outside.
struct Mesh {
    MeshKind kind = MeshKind::Box;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // The shared mesh of a kind at the default tessellation, made on first use.
    static const Mesh& Primitive(MeshKind kind);
    // A new mesh; `segments` is the number of steps around round shapes
    // (at least 3; rings from pole to pole are half of it). Ignored by flat
    // and boxy kinds.
    static Mesh Generate(MeshKind kind, int segments = kDefaultSegments);

    static constexpr int kDefaultSegments = 24;
};

}  // namespace zp
