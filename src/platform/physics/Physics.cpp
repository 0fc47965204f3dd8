/*
 * Forwards queries to the collision world of the current scene, and translates layer names to mask
 * bits and back. Results passed by reference are cleared before the world is looked up, so without
 * a scene or a world the caller gets a miss or a count of 0 rather than old results.
 */
#include "platform/physics/Physics.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Run.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace zp {
namespace {

PhysicsWorld* CurrentWorld() {
    Scene* scene = Scene::CurrentOrNull();
    // Find, unlike For, does not create a world, so a query leaves a scene without one as it was.
    return scene ? PhysicsWorld::Find(*scene) : nullptr;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("Unknown layer '{0}'", name);
            // An unknown name adds no bit, so a list of unknown names alone gives an empty mask,
            // which matches no layer.
            continue;
        }
        mask = mask | Layer(layer);
    }
    return mask;
}

namespace {
constexpr std::string_view kDefaultLayer = "Default";
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return Run::Get().LayerIndex(name); }

std::string_view LayerMask::LayerToName(int layer) {
    if (layer == 0) return kDefaultLayer;
    const std::vector<std::string>& names = Run::Get().layerNames();
    // Layer 0 is not stored in names, so layer n is names[n - 1]: with 3 names, layer 3 reads
    // names[2] and layer 4 returns empty.
    if (layer < 0 || layer >= kMaxLayers || static_cast<std::size_t>(layer) > names.size()) return {};
    return names[static_cast<std::size_t>(layer) - 1];
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      bool hitTriggers) {
    hit = {};
    PhysicsWorld* world = CurrentWorld();
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, hitTriggers);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                        LayerMask mask, bool hitTriggers) {
    out.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->RaycastAll(origin, direction, out, maxDistance, mask, hitTriggers) : 0;
}

int Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                           bool hitTriggers) {
    out.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapSphere(center, radius, mask, out, hitTriggers) : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld()) world->SyncTransforms();
}

}  // namespace zp
