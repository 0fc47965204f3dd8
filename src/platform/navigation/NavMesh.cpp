/*
 * Forwards the static mesh queries to the navigation world of the current scene, and answers false
 * without a scene or world.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"

namespace zp {
namespace {
// Looks the world up with Find, not For, so a query never creates one.
NavigationWorld* CurrentWorld() {
    const Scene* scene = Scene::CurrentOrNull();
    return scene ? NavigationWorld::Find(*scene) : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(Vector3 source, float maxDistance, Vector3& out) {
    NavigationWorld* world = CurrentWorld();
    return world && world->SamplePosition(source, maxDistance, out);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    NavigationWorld* world = CurrentWorld();
    return world && world->CalculatePath(from, to, corners);
}

}  // namespace zp
