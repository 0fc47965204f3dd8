/*
 * Prepares and checks meshes that bend with bones. Finish derives normals and bounds from
 * positions and triangles; it reads positions through the indices unchecked, so they must already
 * be in range. SkinnedMeshFault then tests the complete mesh against a skeleton and describes the
 * first fault it meets.
 */
#include "platform/render/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"

namespace zp {

void SkinnedMesh::Finish() {
    normals.assign(positions.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Left unnormalised so that larger triangles weigh more in the sum: legs of 1 and 2 at a
        // right angle give length 2 for an area of 1.
        const Vector3 face = Vector3::Cross(b - a, c - a);  // its length is twice the area
        for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
    for (Vector3& n : normals) {
        const float length = n.Magnitude();
        // A vertex used by no triangle, or whose faces cancel out, gets the up vector, so every
        // normal still passes the unit length check below.
        n = length > 1e-12f ? n / length : Vector3::Up();
    }
    if (positions.empty()) return;
    boundsMin = boundsMax = positions.front();
    for (const Vector3& p : positions) {
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
    }
}

std::string SkinnedMeshFault(const SkinnedMesh& mesh, std::size_t boneCount) {
    const std::size_t n = mesh.positions.size();
    // Comes first because the loops below index all these arrays with the same v.
    if (mesh.normals.size() != n || mesh.uvs.size() != n || mesh.colors.size() != n || mesh.bones.size() != n ||
        mesh.weights.size() != n) {
        return Format("vertex arrays of different lengths ({} positions)", n);
    }
    if (mesh.indices.size() % 3 != 0) return Format("{} indices, not whole triangles", mesh.indices.size());
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= n) return Format("index {} is {}, past the {} vertices", i, mesh.indices[i], n);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a == b || b == c || a == c) return Format("triangle {} uses a vertex twice", i / 3);
    }
    for (std::size_t v = 0; v < n; ++v) {
        if (std::fabs(mesh.normals[v].Magnitude() - 1.0f) > 1e-3f) return Format("normal {} is not of unit length", v);
        float sum = 0;
        for (int k = 0; k < SkinnedMesh::kBonesPerVertex; ++k) {
            const float w = mesh.weights[v][static_cast<std::size_t>(k)];
            if (w < 0) return Format("vertex {} has a weight below 0", v);
            // A bone number counts only where its weight is above 0; unused slots may hold any
            // value.
            if (w > 0 && mesh.bones[v][static_cast<std::size_t>(k)] >= boneCount) {
                return Format("vertex {} is bound to bone {} of {}", v, mesh.bones[v][static_cast<std::size_t>(k)],
                              boneCount);
            }
            sum += w;
        }
        if (std::fabs(sum - 1.0f) > 1e-4f) return Format("the weights of vertex {} sum to {}", v, sum);
    }
    return {};
}

}  // namespace zp
