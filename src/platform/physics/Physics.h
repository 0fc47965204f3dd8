#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Run.h"

namespace zp {

class Collider;
class GameObject;

// The collision layers, by index (kMaxLayers of them): 0 is "Default", and
// the game names the others in its run settings (RunSettings::layerNames,
// from index 1). A scene object is given its layer by name (`layer("Zombie")`);
// the empty name is "Default".

// A set of layers, one bit per layer index.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    // The mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Index of a layer name ("" and "Default" are 0); -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Name of a layer index; empty for an index out of range.
    static std::string_view LayerToName(int layer);

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// What a ray met first (or one entry of RaycastAll).
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;         // world point on the collider's surface
    Vector3 normal;        // outward surface normal there
    float distance = 0.0f;  // from the ray's origin, in world units

    GameObject* gameObject() const;
};

// Queries against the collision world of the current scene. Every query sees
// colliders as they stand now, including objects moved, scaled, enabled or
// disabled and collider fields changed by game code since the last physics
// step; a change of an object's layer name counts from the next step. Rays
// whose origin lies inside a
// collider do not hit that collider. `hitTriggers` decides whether trigger
// colliders are hit as well (they are by default).
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays longer than this are cut to it.
    static constexpr float kMaxRayLength = 100000.0f;

    // Nearest hit along `direction` (need not be normalised) within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(), bool hitTriggers = true);
    // Every collider the ray enters, nearest first; replaces the contents of
    // `out` and returns the count.
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out,
                          float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                          bool hitTriggers = true);
    // Colliders on the mask's layers that touch or reach into the sphere (a
    // gap, however small, does not count); replaces the contents of `out`,
    // each collider once, and returns the count.
    static int OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                             bool hitTriggers = true);
    // Copies moved scene objects into the collision world. The queries and
    // the physics step do this themselves; it is here for tools and tests.
    static void SyncTransforms();
};

}  // namespace zp
