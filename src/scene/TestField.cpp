#include "scene/TestField.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace zp {
namespace {

constexpr Vector3 kGroundCentre{0.0f, -0.5f, 96.0f};
constexpr Vector3 kGroundSize{200.0f, 1.0f, 200.0f};

GameObject* Box(GameObject* parent, const std::string& name, Vector3 centre, Vector3 size, Color color) {
    GameObject* box = parent->CreateChild(name);
    box->localPosition(centre);
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = MeshKind::Box;
    renderer->shapeScale = size;
    renderer->sharedMaterial = Material::Create(name, "Standard");
    renderer->sharedMaterial->color(color);
    return box;
}

}  // namespace

GameObject* BuildTestField(Scene& scene) {
    if (GameObject* environments = scene.Find("Environments")) {
        for (std::size_t i = 0; i < environments->childCount(); ++i) environments->GetChild(i)->SetActive(false);
    }
    GameObject* root = nullptr;
    scene.Build([&] {
        root = scene.CreateObject("EnvironmentTestField");
        GameObject* ground = Box(root, "Ground", kGroundCentre, kGroundSize, {0.32f, 0.34f, 0.30f});
        ground->GetComponent<MeshRenderer>()->castShadows = false;
        ground->layer("Plane");
        Collider::AddBox(*ground, kGroundSize / 2);
        auto* surface = root->AddComponent<NavMeshSurface>();
        surface->geometry.walkable.push_back(NavBox{kGroundCentre, kGroundSize});
        // A row of crates across the field: the paths bend round them.
        for (int i = 0; i < 8; ++i) {
            const Vector3 centre{-70.0f + 20.0f * static_cast<float>(i), 0.6f, 40.0f};
            const Vector3 size{4.0f, 1.2f, 2.0f};
            GameObject* crate = Box(root, "Crate" + std::to_string(i), centre, size, {0.45f, 0.33f, 0.2f});
            Collider::AddBox(*crate, size / 2);
            surface->geometry.obstacles.push_back(NavBox{centre, size});
        }
    });
    return root;
}

}  // namespace zp
