/*
 * Turns a list of elliptical rings into one closed, skinned surface. AddTube appends the vertices
 * ring by ring, joins neighbouring rings by index arithmetic that relies on that order, then
 * closes each end with a fan round one extra vertex. Every vertex goes through AddVertex, which
 * keeps the mesh's parallel arrays equally long, and every triangle through AddTriangle, which
 * settles its winding. JointBlend stands apart and yields a weight from 0 to 1, the range a ring's
 * blend takes.
 */
#include "scene/BodyLoft.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zp {
namespace {

Vector3 Normalised(Vector3 v) {
    const float length = v.Magnitude();
    // A vector too short to divide by gives up instead: a ring of zero size still hands its colour
    // function a unit outward.
    return length > 1e-9f ? v / length : Vector3::Up();
}

void AddVertex(SkinnedMesh& mesh, const LoftRing& ring, Vector3 position, Vector2 uv, Color colour) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(Vector3::Up());  // made by Finish
    mesh.uvs.push_back(uv);
    mesh.colors.push_back(colour);
    // Without a second bone the blend counts as 0, whatever the ring says. The clamp keeps the two
    // weights adding up to 1: a blend of 0.25 gives 0.75 and 0.25.
    const float blend = ring.nextBone >= 0 ? std::clamp(ring.blend, 0.0f, 1.0f) : 0.0f;
    std::array<std::uint8_t, 4> bones{static_cast<std::uint8_t>(ring.bone), 0, 0, 0};
    std::array<float, 4> weights{1.0f - blend, 0, 0, 0};
    if (blend > 0) {
        bones[1] = static_cast<std::uint8_t>(ring.nextBone);
        weights[1] = blend;
        if (blend >= 1.0f) {  // all on the second bone: one slot
            bones = {bones[1], 0, 0, 0};
            weights = {1.0f, 0, 0, 0};
        }
    }
    mesh.bones.push_back(bones);
    mesh.weights.push_back(weights);
}

// A triangle facing away from `inside`.
void AddTriangle(SkinnedMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 inside) {
    const Vector3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
    const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
    const Vector3 centroid = (pa + pb + pc) / 3.0f;
    // Swapping two corners reverses the winding, so callers may pass them in either order, but
    // `inside` must lie behind the triangle.
    if (Vector3::Dot(normal, centroid - inside) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

}  // namespace

void AddTube(SkinnedMesh& mesh, const LoftTube& tube, int around, const LoftColour& colour) {
    assert(tube.rings.size() >= 2 && around >= 3);
    const Vector3 side = Normalised(tube.side), front = Normalised(tube.front);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const std::size_t count = tube.rings.size();
    const auto n = static_cast<std::uint32_t>(around);
    for (std::size_t r = 0; r < count; ++r) {
        const LoftRing& ring = tube.rings[r];
        const float along = static_cast<float>(r) / static_cast<float>(count - 1);
        for (int j = 0; j < around; ++j) {
            // u stops short of 1, since the last vertex joins back to the first and no seam vertex
            // is doubled.
            const float u = static_cast<float>(j) / static_cast<float>(around);
            const float angle = 2.0f * kPi * u;
            const Vector3 offset = side * (std::cos(angle) * ring.halfWidth) + front * (std::sin(angle) * ring.halfDepth);
            const Vector3 position = ring.centre + offset;
            AddVertex(mesh, ring, position, {u, along}, colour({position, Normalised(offset), u, along}));
        }
    }
    for (std::uint32_t r = 0; r + 1 < count; ++r) {
        const Vector3 inside = (tube.rings[r].centre + tube.rings[r + 1].centre) * 0.5f;
        for (std::uint32_t j = 0; j < n; ++j) {
            // The modulo closes the ring: with first 0, n 8, r 1 and j 7, a is 15, b 8, c 23 and d
            // 16.
            const std::uint32_t a = first + r * n + j, b = first + r * n + (j + 1) % n;
            const std::uint32_t c = a + n, d = b + n;
            AddTriangle(mesh, a, b, c, inside);
            AddTriangle(mesh, b, d, c, inside);
        }
    }
    // The ends: a point a little beyond each end ring, so the cap rounds off.
    for (int end = 0; end < 2; ++end) {
        const std::size_t r = end == 0 ? 0 : count - 1;
        const LoftRing& ring = tube.rings[r];
        const Vector3 axis = Normalised(end == 0 ? ring.centre - tube.rings[1].centre
                                                 : ring.centre - tube.rings[count - 2].centre);
        const float bulge = 0.35f * std::min(ring.halfWidth, ring.halfDepth);
        const Vector3 tip = ring.centre + axis * bulge;
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        AddVertex(mesh, ring, tip, {0.5f, end == 0 ? 0.0f : 1.0f},
                  colour({tip, axis, 0.0f, end == 0 ? 0.0f : 1.0f}));
        const std::uint32_t rim = first + static_cast<std::uint32_t>(r) * n;
        for (std::uint32_t j = 0; j < n; ++j) {
            AddTriangle(mesh, centre, rim + j, rim + (j + 1) % n, ring.centre);
        }
    }
}

float JointBlend(float t, float joint, float width) {
    // A hard step, which also keeps the division below from a zero width.
    if (width <= 0) return t < joint ? 0.0f : 1.0f;
    // With joint 0.5 and width 0.1, t = 0.45 gives u = 0.25 and a weight of about 0.156.
    const float u = std::clamp((t - (joint - width)) / (2.0f * width), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace zp
