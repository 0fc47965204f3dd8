/*
 * Resolves an OWNER/FIELD path by two depth-first searches, the second starting at the object the
 * first one found.
 */
#include "app/OwnerField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {
namespace {

GameObject* FindNamed(GameObject* node, std::string_view name) {
    if (node->name == name) return node;
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        if (GameObject* found = FindNamed(node->GetChild(i), name)) return found;
    }
    return nullptr;
}

GameObject* FindNamed(Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (GameObject* found = FindNamed(scene.GetRoot(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* FindOwnerField(Scene& scene, std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* owner = FindNamed(scene, path.substr(0, slash));
    // A bare `A` is searched for again below `A` and gives the owner itself, since FindNamed tests
    // its start node first. No second object named OWNER is tried.
    return owner ? FindNamed(owner, path.substr(slash == std::string_view::npos ? 0 : slash + 1)) : nullptr;
}

}  // namespace zp
