/*
 * Makes materials of one colour and hangs mesh shapes on new child objects; Box does both in one
 * call and returns the child instead of its renderer.
 */
#include "scene/Shapes.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace zp {

std::shared_ptr<Material> Paint(const std::string& name, Color color, const char* shader) {
    auto material = Material::Create(name, shader);
    material->color(color);
    return material;
}

MeshRenderer* Shape(GameObject* parent, const std::string& name, MeshKind mesh, Vector3 at, Vector3 size,
                    std::shared_ptr<Material> look, Shadow shadow) {
    GameObject* part = parent->CreateChild(name);
    part->localPosition(at);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    // The size goes to the renderer and not to the child's transform, so objects hung under the
    // child later aren't stretched by it.
    renderer->shapeScale = size;
    renderer->sharedMaterial = std::move(look);
    renderer->castShadows = shadow == Shadow::Cast;
    return renderer;
}

GameObject* Box(GameObject* parent, const std::string& name, Vector3 centre, Vector3 size, Color color) {
    return Shape(parent, name, MeshKind::Box, centre, size, Paint(name, color))->gameObject();
}

}  // namespace zp
