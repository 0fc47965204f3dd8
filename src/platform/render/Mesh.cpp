/*
 * Builds the vertex and index lists of the primitive shapes. Generate picks a builder by kind;
 * round shapes describe a profile of rings that AddLathe turns about the y axis, while flat and
 * boxy ones are put together from AddFace squares. Each helper appends to the mesh and offsets its
 * indices by the vertices already there, so helpers can be chained on one mesh. Bounds come last,
 * once all positions exist. Primitive keeps one generated copy of each kind for sharing.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zp {

namespace {

// One ring of a shape turned about the y axis.
struct Ring {
    float radius;
    float y;
    // The two normal parts need not have unit length together, as AddLathe normalizes the result.
    float normalRadial;  // the normal's part pointing away from the axis
    float normalY;
    float v;  // texture coordinate along the profile
};

std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

// Rings are listed from top to bottom; a ring of radius 0 is a pole, with one
// vertex per segment (each at the middle of its segment's texture strip).
// Other rings repeat their first vertex at the seam so textures wrap cleanly.
void AddLathe(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
    // With 24 segments an ordinary ring gets 25 vertices and a pole 24. The default sphere has 11
    // ordinary rings and 2 poles, which makes 11 × 25 + 2 × 24 = 323 vertices.
    const std::size_t count = static_cast<std::size_t>(segments);
    std::vector<std::size_t> starts;
    for (const Ring& ring : rings) {
        starts.push_back(mesh.positions.size());
        // An exact comparison, so a profile must give a pole a radius of exactly 0; a tiny
        // rounding remainder would make it an ordinary ring.
        const bool pole = ring.radius == 0.0f;
        for (std::size_t j = 0; j <= count; ++j) {
            if (pole && j == count) break;
            const float u = (static_cast<float>(j) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            const float angle = 2.0f * kPi * u;
            // The seam vertex takes the exact sine and cosine of angle 0, because those of a
            // rounded 2π would differ slightly from the first vertex and leave a crack. Only its u
            // differs: 1 instead of 0.
            const float s = j == count ? 0.0f : std::sin(angle);
            const float c = j == count ? 1.0f : std::cos(angle);
            mesh.positions.push_back({ring.radius * s, ring.y, ring.radius * c});
            mesh.normals.push_back(Vector3{ring.normalRadial * s, ring.normalY, ring.normalRadial * c}.Normalized());
            mesh.uvs.push_back({u, ring.v});
        }
    }
    // Joins each ring to the next one down. The extra seam vertex makes bl + 1 and tl + 1 valid
    // for the last segment without wrapping around.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const bool topPole = rings[i].radius == 0.0f;
        const bool bottomPole = rings[i + 1].radius == 0.0f;
        for (std::size_t j = 0; j < count; ++j) {
            const std::uint32_t tl = Index(starts[i] + j);
            const std::uint32_t bl = Index(starts[i + 1] + j);
            // At a pole one edge of the quad shrinks to a point, so one triangle per segment is
            // enough; a second would have no area.
            if (topPole) {
                mesh.indices.insert(mesh.indices.end(), {tl, bl, bl + 1});
            } else if (bottomPole) {
                mesh.indices.insert(mesh.indices.end(), {tl, bl, tl + 1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {tl, bl, bl + 1, tl, bl + 1, tl + 1});
            }
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void AddCap(Mesh& mesh, float radius, float y, bool up, int segments) {
    // The cap has its own vertices even where it meets a side wall, since the normals differ there
    // and sharing them would round off the shading of the rim.
    const std::uint32_t centre = Index(mesh.positions.size());
    const Vector3 normal{0, up ? 1.0f : -1.0f, 0};
    mesh.positions.push_back({0, y, 0});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        mesh.positions.push_back({radius * s, y, radius * c});
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t a = centre + 1 + Index(static_cast<std::size_t>(j));
        // The cap has no seam vertex, so the last segment wraps to the first rim vertex: with 24
        // segments, j = 23 gives offset 0.
        const std::uint32_t b = centre + 1 + Index(static_cast<std::size_t>((j + 1) % segments));
        if (up) {
            // Rim angles run from +z towards +x, so this order faces +y; the downward cap swaps a
            // and b to face −y.
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
}

// A square of side 1 centred at normal × offset, spanned by axes u and v
// with u × v = normal.
void AddFace(Mesh& mesh, Vector3 normal, Vector3 u, Vector3 v, float offset) {
    const std::uint32_t base = Index(mesh.positions.size());
    const Vector3 centre = normal * offset;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners) {
        mesh.positions.push_back(centre + u * (corner[0] - 0.5f) + v * (corner[1] - 0.5f));
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({corner[0], corner[1]});
    }
    // Both triangles follow the corner order, so they face along u × v. Swapping u and v at a call
    // turns the face over.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void BuildBox(Mesh& mesh) {
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int a = 0; a < 3; ++a) {
        const Vector3 n = axes[a];
        // Taking the axes in cyclic order keeps u × v = n: for a = 1, n is y, u is z and v is x.
        // The opposite face swaps u and v, which negates the cross product to match −n.
        const Vector3 u = axes[(a + 1) % 3];
        const Vector3 v = axes[(a + 2) % 3];
        AddFace(mesh, n, u, v, 0.5f);
        AddFace(mesh, -n, v, u, 0.5f);
    }
}

void BuildSphere(Mesh& mesh, int segments) {
    // At least 2 bands, so that there is a ring between the poles; 3 segments would otherwise give
    // 3 / 2 = 1 band and a sphere without volume. The default 24 gives 12.
    const int rings = std::max(2, segments / 2);
    std::vector<Ring> profile;
    for (int k = 0; k <= rings; ++k) {
        const float theta = kPi * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == 0 || k == rings;
        // The sine of a rounded π is not exactly 0, and AddLathe needs a radius of exactly 0 to
        // recognise the pole.
        const float s = pole ? 0.0f : std::sin(theta);
        const float c = k == 0 ? 1.0f : (k == rings ? -1.0f : std::cos(theta));
        profile.push_back({0.5f * s, 0.5f * c, s, c, 1.0f - static_cast<float>(k) / static_cast<float>(rings)});
    }
    AddLathe(mesh, profile, segments);
}

void BuildCapsule(Mesh& mesh, int segments) {
    // Two half spheres of radius 0.5 whose centres sit 0.5 above and below
    // the middle; the band between the two equator rings is the straight part.
    const int half = std::max(1, segments / 4);
    std::vector<Ring> profile;
    // The normal is the direction from the half sphere's own centre, while v follows the overall
    // height: y from 1 down to −1 gives v from 1 down to 0.
    auto add = [&](float theta, float centreY, bool pole) {
        const float s = pole ? 0.0f : std::sin(theta);
        const float c = std::cos(theta);
        const float y = centreY + 0.5f * c;
        profile.push_back({0.5f * s, y, s, c, (y + 1.0f) / 2.0f});
    };
    for (int k = 0; k <= half; ++k) {
        add(0.5f * kPi * static_cast<float>(k) / static_cast<float>(half), 0.5f, k == 0);
    }
    // Starts at the equator again, with the lower centre. With 24 segments half is 6, so the
    // profile has 14 rings and the two equators are numbers 6 and 7.
    for (int k = 0; k <= half; ++k) {
        const float theta = 0.5f * kPi * (1.0f + static_cast<float>(k) / static_cast<float>(half));
        add(theta, -0.5f, k == half);
    }
    // The equators must be exactly round and the poles exactly on the axis.
    profile[static_cast<std::size_t>(half)].normalY = 0.0f;
    profile[static_cast<std::size_t>(half) + 1].normalY = 0.0f;
    profile.front().y = 1.0f;
    profile.front().normalY = 1.0f;
    profile.back().y = -1.0f;
    profile.back().normalY = -1.0f;
    AddLathe(mesh, profile, segments);
}

void BuildCylinder(Mesh& mesh, int segments) {
    // Both rings have purely radial normals, so the wall is shaded as round and stays separate
    // from the flat caps.
    AddLathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 1.0f, 0.0f, 0.0f}}, segments);
    AddCap(mesh, 0.5f, 1.0f, true, segments);
    AddCap(mesh, 0.5f, -1.0f, false, segments);
}

void ComputeBounds(Mesh& mesh) {
    if (mesh.positions.empty()) return;
    // Starting from a real vertex rather than the origin keeps the bounds tight for a mesh that
    // doesn't contain the origin.
    mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
    for (const Vector3& p : mesh.positions) {
        mesh.boundsMin = {std::min(mesh.boundsMin.x, p.x), std::min(mesh.boundsMin.y, p.y),
                          std::min(mesh.boundsMin.z, p.z)};
        mesh.boundsMax = {std::max(mesh.boundsMax.x, p.x), std::max(mesh.boundsMax.y, p.y),
                          std::max(mesh.boundsMax.z, p.z)};
    }
}

}  // namespace

const char* MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return "Box";
        case MeshKind::Sphere: return "Sphere";
        case MeshKind::Capsule: return "Capsule";
        case MeshKind::Cylinder: return "Cylinder";
        case MeshKind::Plane: return "Plane";
        case MeshKind::Quad: return "Quad";
    }
    // Reached for a value outside the enumerators. Without a default case, compilers can warn when
    // a new kind is not handled above.
    return "?";
}

Mesh Mesh::Generate(MeshKind kind, int segments) {
    // Fewer than 3 steps around cannot enclose any area.
    segments = std::max(3, segments);
    Mesh mesh;
    mesh.kind = kind;
    switch (kind) {
        case MeshKind::Box: BuildBox(mesh); break;
        case MeshKind::Sphere: BuildSphere(mesh, segments); break;
        case MeshKind::Capsule: BuildCapsule(mesh, segments); break;
        case MeshKind::Cylinder: BuildCylinder(mesh, segments); break;
        // The axes are chosen so that u × v gives the normal: forward × right is up here, and up ×
        // right is −forward for the quad.
        case MeshKind::Plane: AddFace(mesh, Vector3::Up(), Vector3::Forward(), Vector3::Right(), 0.0f); break;
        case MeshKind::Quad: AddFace(mesh, -Vector3::Forward(), Vector3::Up(), Vector3::Right(), 0.0f); break;
    }
    // Flat shapes map their texture along x and the other in-plane axis.
    if (kind == MeshKind::Plane || kind == MeshKind::Quad) {
        // AddFace runs u along its first axis, which is forward for the plane and up for the quad,
        // so its coordinates would show the texture transposed. A quad's top left corner (−0.5,
        // 0.5) becomes (0, 1) here.
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vector3 p = mesh.positions[i];
            mesh.uvs[i] = {p.x + 0.5f, (kind == MeshKind::Plane ? p.z : p.y) + 0.5f};
        }
    }
    ComputeBounds(mesh);
    return mesh;
}

const Mesh& Mesh::Primitive(MeshKind kind) {
    // The first call builds all kinds together, and C++ guarantees that a static local is
    // initialised once even with several threads. Slots are indexed by enum value, so a new
    // MeshKind must also be added to kAllMeshKinds.
    static const std::array<Mesh, std::size(kAllMeshKinds)> kMeshes = [] {
        std::array<Mesh, std::size(kAllMeshKinds)> meshes;
        for (MeshKind k : kAllMeshKinds) meshes[static_cast<std::size_t>(k)] = Generate(k);
        return meshes;
    }();
    return kMeshes[static_cast<std::size_t>(kind)];
}

}  // namespace zp
