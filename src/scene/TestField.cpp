/*
 * Lays out a flat field whose size follows a crowd's size and hands it to a scene as ground,
 * colliders and walking geometry. TestFieldScaleFor turns a head count into a scale,
 * TestFieldSpawnArea turns the scale into a rectangle, and BuildTestField sizes the ground to hold
 * that rectangle. Ground and crates are entered twice, as colliders and as navigation boxes, and
 * the two must agree.
 */
#include "scene/TestField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Shapes.h"

namespace zp {
namespace {

// The field of scale 1.
constexpr float kHalfWidth = 100.0f;
constexpr float kNearEdge = -4.0f;             // behind the post
constexpr float kSpawnNear = 60.0f;            // the spawn area's near edge
constexpr float kSpawnHalfWidth = 95.0f;
constexpr float kSpawnDepth = 130.0f;
constexpr float kBeyondSpawn = 6.0f;           // ground past the spawn area's far edge
constexpr float kCrateRowZ = 40.0f;
constexpr float kCrateRowHalfWidth = 70.0f;
constexpr float kCrateSpacing = 20.0f;
constexpr int kReferenceZombies = 1000;

}  // namespace

Rect TestFieldSpawnArea(float scale) {
    // Only width and depth scale: scale 1 gives 190 by 130 and scale 2 gives 380 by 260, while the
    // near edge stays at 60.
    return {-kSpawnHalfWidth * scale, kSpawnNear, 2.0f * kSpawnHalfWidth * scale, kSpawnDepth * scale};
}

float TestFieldScaleFor(int zombies) {
    // Area grows with the square of the scale, hence the root: 4000 zombies give 2. Counts below 1
    // are treated as 1.
    return std::sqrt(static_cast<float>(std::max(1, zombies)) / static_cast<float>(kReferenceZombies));
}

GameObject* BuildTestField(Scene& scene, float scale) {
    if (GameObject* environments = scene.Find("Environments")) {
        // Only the children are switched off; the "Environments" object itself is left as it is.
        for (std::size_t i = 0; i < environments->childCount(); ++i) environments->GetChild(i)->SetActive(false);
    }
    const Rect spawn = TestFieldSpawnArea(scale);
    const float farEdge = std::max(kSpawnNear + kSpawnDepth * scale + kBeyondSpawn, kSpawnNear + kBeyondSpawn);
    const Vector3 groundSize{2.0f * kHalfWidth * scale, 1.0f, farEdge - kNearEdge};
    // With a height of 1 and its centre at -0.5, the ground has its top at y 0, where the crates
    // stand.
    const Vector3 groundCentre{0.0f, -0.5f, 0.5f * (kNearEdge + farEdge)};
    GameObject* root = nullptr;
    scene.Build([&] {
        root = scene.CreateObject("EnvironmentTestField");
        GameObject* ground = Box(root, "Ground", groundCentre, groundSize, {0.32f, 0.34f, 0.30f});
        ground->GetComponent<MeshRenderer>()->castShadows = false;
        ground->layer("Plane");
        Collider::AddBox(*ground, groundSize / 2);
        auto* surface = root->AddComponent<NavMeshSurface>();
        surface->geometry.walkable.push_back(NavBox{groundCentre, groundSize});
        // A row of crates across the field, about one every 20 units: the
        // paths bend round them.
        const float rowHalfWidth = std::min(kCrateRowHalfWidth * scale, 0.5f * spawn.width);
        // At scale 1 the row is 140 wide: 7 gaps, 8 crates. A tiny field rounds to one crate,
        // which is put at 0 because the spacing below would divide by zero.
        const int crates = std::max(1, static_cast<int>(std::lround(2.0f * rowHalfWidth / kCrateSpacing)) + 1);
        for (int i = 0; i < crates; ++i) {
            const float x = crates == 1 ? 0.0f
                                        : -rowHalfWidth + 2.0f * rowHalfWidth * static_cast<float>(i) /
                                                              static_cast<float>(crates - 1);
            const Vector3 centre{x, 0.6f, kCrateRowZ};
            const Vector3 size{4.0f, 1.2f, 2.0f};
            GameObject* crate = Box(root, "Crate" + std::to_string(i), centre, size, {0.45f, 0.33f, 0.2f});
            Collider::AddBox(*crate, size / 2);
            surface->geometry.obstacles.push_back(NavBox{centre, size});
        }
    });
    return root;
}

}  // namespace zp
