#pragma once

// What one frame of the 3D scene draws, as plain data: the view and its
// light, and lists of instances keyed by mesh (a primitive in one of its
// tessellations) and look (plain, patterned, transparent), in the order they
// are drawn. SceneCollector fills them from the scene with no GL call;
// Renderer3D hands them to OpenGL.

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/Mat4.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMesh.h"

namespace zp {

// Round shapes come in this many tessellations, finest first.
constexpr int kMeshLods = 4;
constexpr int kMeshHandles = 6 * kMeshLods;  // mesh kind × tessellation
// The sun's shadow map, texels a side: 3.4 cm of the road a texel. A
// software rasteriser clears and fills every texel; 2048 cost 7 % more
// of the frame's work on all its threads and looks the same, 1024 blurs the
// shade of a near zombie's arms.
constexpr int kSunMapSize = 1536;
// The texture unit the sun's map is read from.
constexpr int kSunMapUnit = 7;
// The most point lights a frame lights its shapes with (as in shaders/mesh.frag).
constexpr int kMostPointLights = 8;

// A mesh handle: the primitive and its tessellation.
constexpr int MeshHandle(MeshKind kind, int lod) { return static_cast<int>(kind) * kMeshLods + lod; }
constexpr MeshKind MeshKindOf(int handle) { return static_cast<MeshKind>(handle / kMeshLods); }
constexpr int MeshLodOf(int handle) { return handle % kMeshLods; }

// The patterned looks, each drawn by a program of its own (shaders/mesh.frag).
enum class Pattern : int { None = 0, Facade = 1, Eyes = 2, MuzzleFlash = 3, Surface = 4 };
constexpr int kPatterns = 4;

// One shape as the mesh shader reads it (seven texels).
struct DrawInstance {
    float model[16];
    float color[4];
    float glow[4];    // rim light colour, strength
    float params[4];  // lit, flash, pattern (a Surface: metres a tile), style
};

// A run of instances of one mesh and look, [first, first + count) of its list.
struct DrawRun {
    int mesh = 0;
    Pattern pattern = Pattern::None;
    int surface = 0;  // the texture of a Surface run
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Billboard {
    float positionSize[4];
    float color[4];
};

struct Blob {
    float centre[4];  // x, y, z, darkness
    float axes[4];    // the footprint's half axes on the ground: u.x, u.z, v.x, v.z
    float shape[4];   // squareness
};

// A skinned body drawn once: its mesh, its look (the model matrix places the
// model; colour multiplies the vertices' own) and its bones' rows, 12 floats
// each, from `firstBone` in DrawLists::boneRows.
struct SkinnedDraw {
    const SkinnedMesh* mesh = nullptr;
    const SkinnedMesh* shadowMesh = nullptr;  // what casts its shade in the sun's map
    DrawInstance instance;
    std::uint32_t firstBone = 0;
    std::uint32_t boneCount = 0;
    bool castsSun = false;  // it stands in the sun's shadow map and casts
};

// A point light of the frame: where it is and how far it reaches, its
// colour times its intensity, and how much only downwards it shines.
struct DrawPointLight {
    float place[4];  // x, y, z, range
    float color[4];  // r, g, b, downward
};

// The camera, the sun and the point lights of the frame.
struct DrawView {
    bool hasCamera = false;  // nothing is drawn but the cleared view without one
    Mat4 viewProj;
    Vector3 cameraPosition;
    Vector3 right, up, forward;
    float halfHeight = 0;  // tan of half the vertical field of view
    float aspect = 1;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColor;  // with its intensity
    Vector3 ambient;
    Vector3 horizon{0.70f, 0.69f, 0.64f};  // the sky's colours; the haze takes the horizon's
    Vector3 zenith{0.30f, 0.40f, 0.55f};
    Vector3 fog{22.0f, 120.0f, 0.72f};      // start, end, thickest
    // The sun's shadow map: drawn from `lightViewProj` (a box over the road
    // in front of the camera) when on; the round blobs stand in when off.
    bool sunShadow = false;
    Mat4 lightViewProj;
    // The point lights whose reach the view sees, nearest the camera first;
    // the lit programs of high graphics take them.
    std::array<DrawPointLight, kMostPointLights> pointLights{};
    int pointLightCount = 0;
};

struct DrawLists {
    DrawView view;
    std::array<std::vector<DrawInstance>, kMeshHandles> opaque;  // plain looks, per mesh
    std::vector<DrawInstance> patterned;                         // sorted by pattern, then mesh
    std::vector<DrawRun> patternedRuns;
    std::vector<DrawInstance> transparent;                       // back to front
    std::vector<DrawRun> transparentRuns;
    std::vector<Billboard> additive;  // glows and additive particles
    std::vector<Billboard> blended;   // particles blended by alpha
    std::vector<Blob> roundBlobs;     // shadows of squareness 2: the cheaper round program
    std::vector<Blob> blobs;          // the squarer shadows
    std::array<std::vector<DrawInstance>, kMeshHandles> casters;  // shapes in the sun's depth pass, per mesh
    std::vector<SkinnedDraw> skinned; // bodies: those that cast in the sun's map first, then by shadow mesh and mesh
    std::size_t sunBodies = 0;        // the first so many of them go to the sun's depth pass
    std::vector<float> boneRows;      // their bones
    int models = 0;                   // models drawn
    int culledModels = 0;             // whole models outside the view
    float walkMs = 0;                 // the scene walk's time

    // Empties every list, keeping what they hold in store.
    void Clear() {
        for (auto& list : opaque) list.clear();
        patterned.clear();
        patternedRuns.clear();
        transparent.clear();
        transparentRuns.clear();
        additive.clear();
        blended.clear();
        roundBlobs.clear();
        blobs.clear();
        for (auto& list : casters) list.clear();
        skinned.clear();
        sunBodies = 0;
        boneRows.clear();
        models = 0;
        culledModels = 0;
    }
};

}  // namespace zp
