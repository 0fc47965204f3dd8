#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "platform/core/BlockRecycler.h"
#include "platform/core/CostMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectArena.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {
namespace {

// Contact tests report points up to a small distance apart; only touching or
// overlapping shapes count, with room for float error on exact touches.
constexpr float kTouchSlop = 1e-4f;
// Shapes never shrink below this, so a zero scale cannot break Bullet.
constexpr float kMinSize = 1e-4f;
// Bullet rounds a box's edges and corners by its margin (0.04 by default);
// keep that rounding small against zombie-sized boxes.
constexpr float kBoxMargin = 0.005f;
// How far a collider may move before the broadphase hears of it. Every
// change of a box reinserts its leaf from the top of Bullet's tree (a walk
// over scattered nodes, the collision sync's largest cost in a crowd of
// thousands), while a larger box only hands the queries a few more
// candidates, which their exact tests of the shapes turn away. All round,
// about ten physics steps of a walking zombie; along the way the collider
// moved since its box was last made, about forty more (a zombie walks on
// the way it walked).
constexpr float kBoundsMargin = 0.3f;
constexpr float kBoundsAhead = 1.2f;
// A shorter move since the last box says nothing of a way.
constexpr float kBoundsWay = 0.05f;
// Room for float error in the boxes computed from a shape's size and turn.
constexpr float kBoundsSlack = 1e-3f;

std::uint64_t gBulletAllocations = 0;

// Bullet's small blocks (a collider's broadphase proxy and tree nodes, made
// as it joins the world and dropped as it leaves) come from the block
// recycler, so a collider enabled again in play (a pooled bullet, a zombie's
// zones) takes the blocks the last one gave back. Each block keeps its size
// in front; larger ones go to the heap and are counted here.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);
constexpr std::size_t kLargestRecycled = (BlockRecycler::kClasses - 1) * BlockRecycler::kGrain;

// The blocks Bullet asked for while a collider joined the world (the join
// that asked for most so far), so that ReserveColliders can have the
// recycler hold as many ahead.
struct JoinBlocks {
    std::array<std::size_t, 4> sizes{};
    std::size_t count = 0;
};
JoinBlocks gMostAJoinTook;
JoinBlocks gThisJoin;
bool gNotingJoin = false;

void* CountingAlloc(std::size_t size) {
    const std::size_t whole = size + kBlockHeader;
    void* block = nullptr;
    if (whole <= kLargestRecycled) {
        if (gNotingJoin && gThisJoin.count < gThisJoin.sizes.size()) gThisJoin.sizes[gThisJoin.count++] = whole;
        block = BlockRecycler::Take(whole);
    } else {
        ++gBulletAllocations;
        block = std::malloc(whole);
        if (!block) return nullptr;
    }
    *static_cast<std::size_t*>(block) = whole;
    return static_cast<unsigned char*>(block) + kBlockHeader;
}

void CountingFree(void* memory) {
    if (!memory) return;
    void* block = static_cast<unsigned char*>(memory) - kBlockHeader;
    const std::size_t whole = *static_cast<std::size_t*>(block);
    if (whole <= kLargestRecycled) {
        BlockRecycler::Give(block, whole);
    } else {
        std::free(block);
    }
}

void InstallAllocationCounter() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(CountingAlloc, CountingFree);
        return true;
    }();
    (void)installed;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bitwise equality: the cheapest exact "unchanged" test (and an unchanged
// NaN stays unchanged).
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// An object's world position, rotation and scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// A child's pose from its parent's: the composition GameObject uses.
Pose Compose(const Pose& parent, const GameObject& child) {
    return {parent.position + parent.rotation * Vector3::Scale(parent.scale, child.localPosition()),
            parent.rotation * child.localRotation(), Vector3::Scale(parent.scale, child.localScale())};
}

// World pose in one walk up the hierarchy (without recomputing each
// ancestor three times, as position(), rotation() and lossyScale() would).
Pose WorldPose(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return {object.localPosition(), object.localRotation(), object.localScale()};
    return Compose(WorldPose(*parent), object);
}

// A collider's shape in its object's own space, as last copied from it.
struct LocalShape {
    ColliderShape shape = ColliderShape::Sphere;
    Vector3 center;
    float radius = Collider::kDefaultRadius;
    Vector3 halfExtents = Collider::kDefaultHalfExtents;
    float height = Collider::kDefaultHeight;
};

LocalShape ShapeOf(const Collider& c) { return {c.shape(), c.center(), c.radius(), c.halfExtents(), c.height()}; }

// Sizes in world units: sphere (radius), box (half extents), capsule (radius,
// half length of the core segment).
Vector3 ShapeSize(const LocalShape& c, Vector3 scale) {
    Vector3 s = Abs(scale);
    switch (c.shape) {
        case ColliderShape::Sphere:
            return {std::max(std::fabs(c.radius) * std::max({s.x, s.y, s.z}), kMinSize), 0, 0};
        case ColliderShape::Box: {
            Vector3 h = Vector3::Scale(Abs(c.halfExtents), s);
            return {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
        }
        case ColliderShape::Capsule: {
            float r = std::max(std::fabs(c.radius) * std::max(s.x, s.z), kMinSize);
            float total = std::max(std::fabs(c.height) * s.y, 2.0f * r);
            return {r, 0.5f * total - r, 0};
        }
    }
    return {};
}

// Analytic ray tests in the shape's own frame (origin p, unit direction d):
// the entry distance within maxT, or nothing when p is inside or the ray misses.
bool RaySphere(Vector3 p, Vector3 d, float r, float maxT, float& t, Vector3& normal) {
    if (p.SqrMagnitude() <= r * r) return false;
    float b = Vector3::Dot(p, d);
    // Distance to the sphere measured from the ray's closest approach keeps
    // precision on long rays.
    Vector3 q = p - d * b;
    float h2 = r * r - q.SqrMagnitude();
    if (h2 < 0) return false;
    float hit = -b - std::sqrt(h2);
    if (hit < 0 || hit > maxT) return false;
    t = hit;
    normal = (p + d * hit).Normalized();
    return true;
}

bool RayBox(Vector3 p, Vector3 d, Vector3 h, float maxT, float& t, Vector3& normal) {
    const float po[3] = {p.x, p.y, p.z};
    const float dir[3] = {d.x, d.y, d.z};
    const float half[3] = {h.x, h.y, h.z};
    if (std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z) return false;
    float enter = -Physics::kInfinity;
    float leave = Physics::kInfinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (std::fabs(po[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - po[i]) / dir[i];
        float t2 = (half[i] - po[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxT) return false;
    t = enter;
    float n[3] = {0, 0, 0};
    n[axis] = dir[axis] > 0 ? -1.0f : 1.0f;
    normal = {n[0], n[1], n[2]};
    return true;
}

bool RayCapsule(Vector3 p, Vector3 d, float r, float halfSegment, float maxT, float& t, Vector3& normal) {
    float closestY = std::clamp(p.y, -halfSegment, halfSegment);
    if ((p - Vector3{0, closestY, 0}).SqrMagnitude() <= r * r) return false;
    bool found = false;
    float best = maxT;
    Vector3 bestNormal;
    // The side: an infinite cylinder about y, kept where it lies between the caps.
    float a2 = d.x * d.x + d.z * d.z;
    if (a2 > 1e-12f) {
        float tc = -(p.x * d.x + p.z * d.z) / a2;
        float cx = p.x + d.x * tc;
        float cz = p.z + d.z * tc;
        float h2 = r * r - (cx * cx + cz * cz);
        if (h2 >= 0) {
            float hit = tc - std::sqrt(h2 / a2);
            float y = p.y + d.y * hit;
            if (hit >= 0 && hit <= best && std::fabs(y) <= halfSegment) {
                found = true;
                best = hit;
                bestNormal = Vector3{p.x + d.x * hit, 0, p.z + d.z * hit}.Normalized();
            }
        }
    }
    for (float capY : {-halfSegment, halfSegment}) {
        float hit = 0;
        Vector3 n;
        if (RaySphere(p - Vector3{0, capY, 0}, d, r, best, hit, n) && (!found || hit < best)) {
            found = true;
            best = hit;
            bestNormal = n;
        }
    }
    if (!found) return false;
    t = best;
    normal = bestNormal;
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    // One collider's record: its Bullet object and shapes (kept for reuse when
    // the collider leaves) and what the queries read.
    struct Slot {
        // Made when its collider first enters the world, so beside the
        // collider's own object and components in the arena.
        ZP_ARENA_ALLOCATED
        // What a sync and a query read first, together.
        Collider* collider = nullptr;  // null while the slot is free
        std::uint32_t id = 0;          // unique for the world's lifetime; orders pairs and results
        int layer = 0;                 // what queries filter by
        bool isTrigger = false;
        bool shapeChanged = false;     // on `changed`
        bool hasBounds = false;        // the broadphase box below is in use
        ColliderShape shape = ColliderShape::Sphere;
        Vector3 size;
        Vector3 worldCenter;
        Quaternion worldRotation;
        Vector3 reachLow, reachHigh;    // the shape's own box, with room for contact
        Vector3 boundsLow, boundsHigh;  // the larger box the broadphase holds
        Vector3 boundsFrom;             // worldCenter when that box was made
        LocalShape local;               // the collider's fields, so a sync need not read them
        std::int32_t nextOnObject = -1;  // the next collider on the same object

        btCollisionObject object;
        std::optional<btSphereShape> sphere;
        std::optional<btBoxShape> box;
        std::optional<btCapsuleShape> capsule;

        std::int32_t member = -1;   // index in `members` while in the world
        std::int32_t trigger = -1;  // index in `triggers` while a trigger in the world
        int objectLayer = 0;        // the object's layer index as last read (-1: unknown)
    };

    // A trigger pair that overlaps; sorted by key.
    struct Contact {
        std::uint64_t key;
        std::int32_t a, b;  // slots: a is the trigger (of two triggers, the one with the lower id)
        std::uint32_t serial;
        bool entered;  // its enter was delivered, so it owes an exit
    };
    struct Found {
        std::uint64_t key;
        std::int32_t a, b;
        bool operator<(const Found& o) const { return key < o.key; }
        bool operator==(const Found& o) const { return key == o.key; }
    };
    struct PendingEvent {
        bool enter = false;
        Ref<Collider> a, b;
        std::uint64_t key = 0;
        std::uint32_t serial = 0;
    };
    struct HandlerEntry {
        Ref<Component> component;
        ITriggerHandler* handler;
    };
    struct Ordered {
        std::uint32_t id;
        std::int32_t slot;
        float distance;
        RaycastHit hit;
    };
    // A collider an overlap query found: small, so that sorting many is cheap.
    struct Overlapping {
        std::uint32_t id;
        Collider* collider;
    };

    Impl() : config(MakeConstructionInfo()), dispatcher(&config), broadphase(&pairCache),
             world(&dispatcher, &broadphase, &config) {
        // Pairs are never read from the broadphase, so a moved box need not
        // be tested against the tree as it moves.
        broadphase.m_deferedcollide = true;
        queryObject.setCollisionShape(&querySphere);
        queryObject.setUserIndex(-1);
    }

    ~Impl() {
        // Bullet's world walks its objects when it goes; take ours out first.
        for (auto& slot : slots) {
            if (slot->object.getBroadphaseHandle()) world.removeCollisionObject(&slot->object);
        }
    }

    static btDefaultCollisionConstructionInfo MakeConstructionInfo() {
        // Only a few contact tests are alive at once; the default pools are 4096 each.
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return info;
    }

    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }

    Slot* SlotOf(const btCollisionObject* object) {
        int index = object->getUserIndex();
        if (index < 0) return nullptr;
        Slot* slot = slots[static_cast<std::size_t>(index)].get();
        return slot->collider ? slot : nullptr;
    }

    // The broadphase finds shapes by their larger boxes; a shape whose own
    // box misses the query's cannot touch it, and costs no contact test.
    static bool Reaches(const Slot& slot, Vector3 low, Vector3 high) {
        return slot.reachLow.x <= high.x && low.x <= slot.reachHigh.x && slot.reachLow.y <= high.y &&
               low.y <= slot.reachHigh.y && slot.reachLow.z <= high.z && low.z <= slot.reachHigh.z;
    }

    static bool Passes(const Slot& slot, LayerMask mask, bool hitTriggers) {
        return mask.Contains(slot.layer) && (hitTriggers || !slot.isTrigger);
    }

    void ReadLayer(Slot& slot, const GameObject& object) {
        slot.objectLayer = object.layerIndex();
        int layer = slot.objectLayer;
        if (layer < 0) {
            Log::Error("Collider on '{0}' has unknown layer '{1}'; using Default", object.name, object.layer());
            layer = 0;
        }
        slot.layer = layer;
    }

    void Reshape(Slot& slot, ColliderShape shape, Vector3 size) {
        btCollisionShape* active = nullptr;
        switch (shape) {
            case ColliderShape::Sphere:
                if (slot.sphere) {
                    slot.sphere->setUnscaledRadius(size.x);
                } else {
                    slot.sphere.emplace(size.x);
                }
                active = &*slot.sphere;
                break;
            case ColliderShape::Box:
                slot.box.emplace(ToBt(size));
                slot.box->setMargin(std::min(slot.box->getMargin(), kBoxMargin));
                active = &*slot.box;
                break;
            case ColliderShape::Capsule:
                slot.capsule.emplace(size.x, 2.0f * size.y);
                active = &*slot.capsule;
                break;
        }
        slot.object.setCollisionShape(active);
        slot.shape = shape;
        slot.size = size;
    }

    // Copies one collider's shape and place into its Bullet object if they
    // changed, from its object's world pose.
    void Place(Slot& slot, const Pose& pose, bool first) {
        const LocalShape& c = slot.local;
        Quaternion rotation = pose.rotation;
        Vector3 worldCenter = pose.position + rotation * Vector3::Scale(pose.scale, c.center);
        if (!IsFinite(worldCenter) || !std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) {
            // Keep the last good place rather than poisoning the broadphase.
            if (!first) return;
            worldCenter = {};
            rotation = {};
        }
        Vector3 size = ShapeSize(c, pose.scale);
        // A moved parent often leaves a collider where it was (a turn about its own axis).
        if (!first && c.shape == slot.shape && SameBits(size, slot.size) && SameBits(worldCenter, slot.worldCenter) &&
            SameBits(rotation, slot.worldRotation)) {
            return;
        }
        if (first || c.shape != slot.shape || size != slot.size) Reshape(slot, c.shape, size);
        slot.worldCenter = worldCenter;
        slot.worldRotation = rotation;
        slot.object.setWorldTransform(
            btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(worldCenter)));
        if (slot.object.getBroadphaseHandle()) UpdateBounds(slot);
    }

    // The broadphase holds each collider by a box a little larger than its
    // shape, so that a collider that moves a little stays inside it and
    // costs the tree nothing; queries test the exact shapes of what the
    // boxes find, so the results are the same.
    void UpdateBounds(Slot& slot) {
        // The shape's box in world space, from its size and turn (a shape
        // reaches no further than its half extents, Bullet's margins included),
        // with room for Bullet's contact threshold.
        Vector3 half = slot.size;
        if (slot.shape == ColliderShape::Sphere) {
            half = {slot.size.x, slot.size.x, slot.size.x};
        } else {
            if (slot.shape == ColliderShape::Capsule) half = {slot.size.x, slot.size.y + slot.size.x, slot.size.x};
            const Quaternion& q = slot.worldRotation;
            const Vector3 ax = q * Vector3{1, 0, 0}, ay = q * Vector3{0, 1, 0}, az = q * Vector3{0, 0, 1};
            half = {std::fabs(ax.x) * half.x + std::fabs(ay.x) * half.y + std::fabs(az.x) * half.z,
                    std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y + std::fabs(az.y) * half.z,
                    std::fabs(ax.z) * half.x + std::fabs(ay.z) * half.y + std::fabs(az.z) * half.z};
        }
        const float reach = gContactBreakingThreshold + kBoundsSlack;
        half = half + Vector3{reach, reach, reach};
        const Vector3 low = slot.worldCenter - half;
        const Vector3 high = slot.worldCenter + half;
        slot.reachLow = low;
        slot.reachHigh = high;
        if (slot.hasBounds && slot.boundsLow.x <= low.x && slot.boundsLow.y <= low.y && slot.boundsLow.z <= low.z &&
            high.x <= slot.boundsHigh.x && high.y <= slot.boundsHigh.y && high.z <= slot.boundsHigh.z) {
            return;
        }
        const Vector3 margin{kBoundsMargin, kBoundsMargin, kBoundsMargin};
        slot.boundsLow = low - margin;
        slot.boundsHigh = high + margin;
        if (slot.hasBounds) Lengthen(slot.worldCenter - slot.boundsFrom, slot.boundsLow, slot.boundsHigh);
        slot.boundsFrom = slot.worldCenter;
        slot.hasBounds = true;
        broadphase.setAabb(slot.object.getBroadphaseHandle(), ToBt(slot.boundsLow), ToBt(slot.boundsHigh), &dispatcher);
    }

    // Lengthens a broadphase box on each axis along which its collider
    // moved (`way`) since its last box was made.
    static void Lengthen(Vector3 way, Vector3& low, Vector3& high) {
        float* const lows[3] = {&low.x, &low.y, &low.z};
        float* const highs[3] = {&high.x, &high.y, &high.z};
        const float moved[3] = {way.x, way.y, way.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (moved[axis] > kBoundsWay) *highs[axis] += kBoundsAhead;
            if (moved[axis] < -kBoundsWay) *lows[axis] -= kBoundsAhead;
        }
    }

    // The colliders of `object` and of the watched objects below it, which
    // all moved with it; each object's pose is composed once on the way down.
    void PlaceBelow(const GameObject& object, const Pose& pose) {
        // The object's colliders, through the slot its tag names.
        for (std::int32_t index = object.watchTag(); index >= 0;) {
            Slot& slot = *slots[static_cast<std::size_t>(index)];
            Place(slot, pose, false);
            index = slot.nextOnObject;
        }
        for (const GameObject* child = object.firstWatchedChild(); child; child = child->nextWatchedSibling()) {
            PlaceBelow(*child, Compose(pose, *child));
        }
    }

    // Brings the world up to date with what moved or changed since the last
    // sync; nothing to do costs nothing.
    void SyncChanged() {
        scene->TakeMoved([this](GameObject& object) { PlaceBelow(object, WorldPose(object)); });
        for (std::int32_t index : changed) {
            Slot& slot = *slots[static_cast<std::size_t>(index)];
            slot.shapeChanged = false;
            if (!slot.collider) continue;
            slot.local = ShapeOf(*slot.collider);
            Place(slot, WorldPose(*slot.collider->gameObject()), false);
        }
        changed.clear();
    }

    // Takes a slot out of its object's chain of colliders.
    void Unchain(GameObject& object, std::int32_t index) {
        std::int32_t* link = nullptr;
        for (std::int32_t at = object.watchTag(); at >= 0; at = slots[static_cast<std::size_t>(at)]->nextOnObject) {
            if (at == index) break;
            link = &slots[static_cast<std::size_t>(at)]->nextOnObject;
        }
        const std::int32_t next = slots[static_cast<std::size_t>(index)]->nextOnObject;
        if (link) {
            *link = next;
        } else {
            object.watchTag(next);
        }
        slots[static_cast<std::size_t>(index)]->nextOnObject = -1;
    }

    // Takes a slot's entry out of a list of slot indices whose slots keep
    // their place in it (`field`), moving the last entry into the hole.
    void Unlist(std::vector<std::int32_t>& list, std::int32_t& place, std::int32_t Slot::*field) {
        const std::int32_t last = list.back();
        list[static_cast<std::size_t>(place)] = last;
        slots[static_cast<std::size_t>(last)].get()->*field = place;
        list.pop_back();
        place = -1;
    }

    // Layer indices are read when an object's layer changes, from the step after.
    void SyncLayers() {
        if (scene->layerChanges() == seenLayerChanges) return;
        seenLayerChanges = scene->layerChanges();
        for (std::int32_t index : members) {
            Slot& slot = *slots[static_cast<std::size_t>(index)];
            const GameObject& object = *slot.collider->gameObject();
            if (object.layerIndex() != slot.objectLayer) ReadLayer(slot, object);
        }
    }

    bool RayShape(const Slot& slot, Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const {
        Quaternion inverse = slot.worldRotation.Inverse();
        Vector3 p = inverse * (origin - slot.worldCenter);
        Vector3 d = inverse * direction;
        Vector3 n;
        bool hit = false;
        switch (slot.shape) {
            case ColliderShape::Sphere: hit = RaySphere(p, d, slot.size.x, maxT, t, n); break;
            case ColliderShape::Box: hit = RayBox(p, d, slot.size, maxT, t, n); break;
            case ColliderShape::Capsule: hit = RayCapsule(p, d, slot.size.x, slot.size.y, maxT, t, n); break;
        }
        if (hit) normal = slot.worldRotation * n;
        return hit;
    }

    // Broadphase candidates along a ray, tested exactly against each shape.
    struct RayCollector : btBroadphaseRayCallback {
        RayCollector(Impl& impl_, Vector3 origin_, Vector3 direction_, float length_, LayerMask mask_,
                     bool hitTriggers_, bool all_)
            : impl(impl_), origin(origin_), direction(direction_), length(length_), mask(mask_),
              hitTriggers(hitTriggers_), all(all_) {
            const float dir[3] = {direction.x, direction.y, direction.z};
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
            }
            m_lambda_max = length;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            Slot* slot = impl.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!slot || !Passes(*slot, mask, hitTriggers)) return true;
            float t = 0;
            Vector3 normal;
            if (!impl.RayShape(*slot, origin, direction, length, t, normal)) return true;
            if (!all && found && (t > best.distance || (t == best.distance && slot->id > bestId))) return true;
            RaycastHit hit{slot->collider, origin + direction * t, normal, t};
            if (all) {
                impl.ordered.push_back({slot->id, 0, t, hit});
            } else {
                best = hit;
                bestId = slot->id;
                found = true;
            }
            return true;
        }

        Impl& impl;
        Vector3 origin, direction;
        float length;
        LayerMask mask;
        bool hitTriggers;
        bool all;
        bool found = false;
        RaycastHit best;
        std::uint32_t bestId = 0;
    };

    // Overlap-sphere results: every collider touching the query sphere.
    struct OverlapCollector : btCollisionWorld::ContactResultCallback {
        OverlapCollector(Impl& impl_, LayerMask mask_, bool hitTriggers_, Vector3 low_, Vector3 high_)
            : impl(impl_), mask(mask_), hitTriggers(hitTriggers_), low(low_), high(high_) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Slot* slot = impl.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return slot && Reaches(*slot, low, high) && Passes(*slot, mask, hitTriggers);
        }

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > kTouchSlop) return 0;
            const btCollisionObject* other =
                a->getCollisionObject() == &impl.queryObject ? b->getCollisionObject() : a->getCollisionObject();
            std::int32_t index = other->getUserIndex();
            if (index == last) return 0;  // further points of the same pair
            last = index;
            const Slot& slot = *impl.slots[static_cast<std::size_t>(index)];
            impl.overlapping.push_back({slot.id, slot.collider});
            return 0;
        }

        Impl& impl;
        LayerMask mask;
        bool hitTriggers;
        Vector3 low, high;  // the query sphere's box
        std::int32_t last = -1;
    };

    // Everything touching one trigger, recorded as pairs.
    struct TriggerCollector : btCollisionWorld::ContactResultCallback {
        TriggerCollector(Impl& impl_, std::int32_t self_) : impl(impl_), self(self_) {
            const Slot& slot = *impl.slots[static_cast<std::size_t>(self)];
            selfId = slot.id;
            selfObject = &slot.object;
            selfOwner = slot.collider->gameObject();
            selfLow = slot.reachLow;
            selfHigh = slot.reachHigh;
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Slot* slot = impl.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!slot || !Reaches(*slot, selfLow, selfHigh) || slot->collider->gameObject() == selfOwner) return false;
            // Two triggers: the one with the lower id records the pair.
            return !(slot->isTrigger && slot->id < selfId);
        }

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > kTouchSlop) return 0;
            const btCollisionObject* other =
                a->getCollisionObject() == selfObject ? b->getCollisionObject() : a->getCollisionObject();
            std::int32_t index = other->getUserIndex();
            if (index == last) return 0;
            last = index;
            const Slot& slot = *impl.slots[static_cast<std::size_t>(index)];
            impl.found.push_back({PairKey(selfId, slot.id), self, index});
            return 0;
        }

        Impl& impl;
        std::int32_t self;
        std::uint32_t selfId = 0;
        const btCollisionObject* selfObject = nullptr;
        const GameObject* selfOwner = nullptr;
        Vector3 selfLow, selfHigh;
        std::int32_t last = -1;
    };

    Contact* FindContact(std::uint64_t key) {
        auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                                   [](const Contact& c, std::uint64_t k) { return c.key < k; });
        return it != contacts.end() && it->key == key ? &*it : nullptr;
    }

    void QueueExit(const Contact& contact) {
        events.push_back({false, Ref<Collider>(slots[static_cast<std::size_t>(contact.a)]->collider),
                          Ref<Collider>(slots[static_cast<std::size_t>(contact.b)]->collider), contact.key,
                          contact.serial});
    }

    void DetectTriggers() {
        found.clear();
        for (std::int32_t index : triggers) {
            TriggerCollector collector(*this, index);
            world.contactTest(&slots[static_cast<std::size_t>(index)]->object, collector);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());

        // Merge last step's pairs with this step's: exits first, so an object
        // moving from one trigger into the next leaves before it enters.
        next.clear();
        enters.clear();
        std::size_t i = 0, j = 0;
        while (i < contacts.size() || j < found.size()) {
            if (j == found.size() || (i < contacts.size() && contacts[i].key < found[j].key)) {
                if (contacts[i].entered) QueueExit(contacts[i]);
                ++i;
            } else if (i == contacts.size() || found[j].key < contacts[i].key) {
                next.push_back({found[j].key, found[j].a, found[j].b, ++lastSerial, false});
                enters.push_back(next.back());
                ++j;
            } else {
                next.push_back(contacts[i]);
                ++i;
                ++j;
            }
        }
        std::swap(contacts, next);
        for (const Contact& c : enters) {
            events.push_back({true, Ref<Collider>(slots[static_cast<std::size_t>(c.a)]->collider),
                              Ref<Collider>(slots[static_cast<std::size_t>(c.b)]->collider), c.key, c.serial});
        }
    }

    void Deliver(bool enter, const Ref<Collider>& self, const Ref<Collider>& other) {
        // The handlers are game code.
        CostMeter::Scope cost(CostMeter::Game);
        Collider* own = self.Get();
        if (!own || !other) return;
        GameObject* object = own->gameObject();
        candidates.clear();
        object->GetComponentsInChildren<ITriggerHandler>(candidates, true);
        handlers.clear();
        for (ITriggerHandler* handler : candidates) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component && component->gameObject() == object) handlers.push_back({Ref<Component>(component), handler});
        }
        for (const HandlerEntry& entry : handlers) {
            Component* component = entry.component.Get();
            Collider* otherCollider = other.Get();
            if (!otherCollider) return;
            if (!component || !component->enabled()) continue;
            if (enter) {
                entry.handler->OnTriggerEnter(*otherCollider);
            } else {
                entry.handler->OnTriggerExit(*otherCollider);
            }
        }
    }

    // Delivers queued events in order; events raised meanwhile (a handler
    // disables a collider) join the end of the queue.
    void Dispatch() {
        if (dispatching) return;
        dispatching = true;
        for (std::size_t i = 0; i < events.size(); ++i) {
            PendingEvent event = std::move(events[i]);
            if (event.enter) {
                Contact* contact = FindContact(event.key);
                if (!contact || contact->serial != event.serial) continue;  // came apart before its turn
                contact->entered = true;
            }
            Deliver(event.enter, event.a, event.b);
            Deliver(event.enter, event.b, event.a);
        }
        events.clear();
        dispatching = false;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    // Pairs are ours (exact contact tests per trigger), so the broadphase keeps none.
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    PhysicsWorld* owner = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<std::int32_t> freeSlots;
    std::vector<std::int32_t> members;   // slots of the colliders in the world
    std::vector<std::int32_t> triggers;  // slots of the triggers among them
    std::vector<std::int32_t> changed;   // slots whose collider's fields changed
    std::uint32_t seenLayerChanges = 0;
    std::vector<PhysicsBody*> bodies;
    std::uint32_t lastId = 0;
    std::uint32_t lastSerial = 0;

    std::vector<Contact> contacts;
    std::vector<Contact> next;
    std::vector<Contact> enters;
    std::vector<Found> found;
    std::vector<PendingEvent> events;
    bool dispatching = false;
    std::vector<ITriggerHandler*> candidates;
    std::vector<HandlerEntry> handlers;
    std::vector<Ordered> ordered;
    std::vector<Overlapping> overlapping;
};

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    if (PhysicsWorld* existing = Find(scene)) return *existing;
    return scene.AddService(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(scene)));
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) { return scene.FindService<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    InstallAllocationCounter();
    impl_ = std::make_unique<Impl>();
    impl_->owner = this;
    impl_->scene = &scene;
    impl_->seenLayerChanges = scene.layerChanges();
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& slot : impl_->slots) {
        if (Collider* c = slot->collider) {
            c->gameObject()->watchTag(-1);
            c->gameObject()->RemoveTransformWatch();
            c->world_ = nullptr;
            c->slot_ = -1;
        }
    }
    for (PhysicsBody* body : impl_->bodies) {
        body->world_ = nullptr;
        body->slot_ = -1;
    }
}

void PhysicsWorld::Step(float deltaSeconds) {
    CostMeter::Scope cost(CostMeter::Collision);
    Impl& m = *impl_;
    for (PhysicsBody* body : m.bodies) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += gravity * deltaSeconds;
        if (body->velocity == Vector3::Zero()) continue;
        GameObject* object = body->gameObject();
        object->position(object->position() + body->velocity * deltaSeconds);
    }
    m.SyncLayers();
    m.SyncChanged();
    m.DetectTriggers();
    m.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    CostMeter::Scope cost(CostMeter::Collision);
    impl_->SyncChanged();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) {
    CostMeter::Scope cost(CostMeter::Collision);
    hit = {};
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0) || !IsFinite(origin)) return false;
    float length = std::min(maxDistance, Physics::kMaxRayLength);
    Impl& m = *impl_;
    m.SyncChanged();
    Impl::RayCollector collector(m, origin, dir, length, mask, hitTriggers, false);
    m.broadphase.rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
    if (collector.found) hit = collector.best;
    return collector.found;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                             LayerMask mask, bool hitTriggers) {
    CostMeter::Scope cost(CostMeter::Collision);
    out.clear();
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0) || !IsFinite(origin)) return 0;
    float length = std::min(maxDistance, Physics::kMaxRayLength);
    Impl& m = *impl_;
    m.SyncChanged();
    m.ordered.clear();
    Impl::RayCollector collector(m, origin, dir, length, mask, hitTriggers, true);
    m.broadphase.rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
    std::sort(m.ordered.begin(), m.ordered.end(), [](const Impl::Ordered& a, const Impl::Ordered& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
    for (const Impl::Ordered& entry : m.ordered) out.push_back(entry.hit);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                                bool hitTriggers) {
    CostMeter::Scope cost(CostMeter::Collision);
    out.clear();
    if (!(radius >= 0) || !IsFinite(center)) return 0;
    Impl& m = *impl_;
    m.SyncChanged();
    m.querySphere.setUnscaledRadius(std::max(radius, kMinSize));
    m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    m.overlapping.clear();
    const float reach = std::max(radius, kMinSize) + kTouchSlop;
    Impl::OverlapCollector collector(m, mask, hitTriggers, center - Vector3{reach, reach, reach},
                                     center + Vector3{reach, reach, reach});
    m.world.contactTest(&m.queryObject, collector);
    // Order by id so results do not depend on the broadphase tree's history.
    std::sort(m.overlapping.begin(), m.overlapping.end(),
              [](const Impl::Overlapping& a, const Impl::Overlapping& b) { return a.id < b.id; });
    for (std::size_t i = 0; i < m.overlapping.size(); ++i) {
        if (i > 0 && m.overlapping[i].id == m.overlapping[i - 1].id) continue;
        out.push_back(m.overlapping[i].collider);
    }
    return static_cast<int>(out.size());
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->members.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::contactCount() const { return impl_->contacts.size(); }

std::uint64_t PhysicsWorld::BulletAllocationCount() { return gBulletAllocations; }

void PhysicsWorld::ReserveColliders(std::size_t count) {
    Impl& m = *impl_;
    if (count <= m.members.size()) return;
    const std::size_t joins = count - m.members.size();
    // New slots go below the free ones, in the order Add would make them, so
    // every collider takes the slot it would have taken.
    if (m.freeSlots.size() < joins) {
        const std::size_t make = joins - m.freeSlots.size();
        std::vector<std::int32_t> free;
        free.reserve(make + m.freeSlots.size() + joins);
        const std::size_t first = m.slots.size();
        for (std::size_t i = 0; i < make; ++i) {
            const auto index = static_cast<std::int32_t>(first + i);
            m.slots.push_back(std::make_unique<Impl::Slot>());
            m.slots.back()->object.setUserIndex(index);
        }
        for (std::size_t i = make; i-- > 0;) free.push_back(static_cast<std::int32_t>(first + i));
        free.insert(free.end(), m.freeSlots.begin(), m.freeSlots.end());
        m.freeSlots = std::move(free);
    }
    m.members.reserve(count);
    m.triggers.reserve(count);
    m.world.getCollisionObjectArray().reserve(static_cast<int>(count));
    // Bullet's blocks for as many joins, taken from the recycler and given
    // back, so that it holds them ready.
    std::vector<void*> blocks;
    blocks.reserve(joins * gMostAJoinTook.count);
    for (std::size_t j = 0; j < joins; ++j) {
        for (std::size_t b = 0; b < gMostAJoinTook.count; ++b) blocks.push_back(BlockRecycler::Take(gMostAJoinTook.sizes[b]));
    }
    std::size_t next = 0;
    for (std::size_t j = 0; j < joins; ++j) {
        for (std::size_t b = 0; b < gMostAJoinTook.count; ++b) BlockRecycler::Give(blocks[next++], gMostAJoinTook.sizes[b]);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    CostMeter::Scope cost(CostMeter::Collision);
    Impl& m = *impl_;
    std::int32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::int32_t>(m.slots.size());
        m.slots.push_back(std::make_unique<Impl::Slot>());
        m.slots.back()->object.setUserIndex(index);
    }
    Impl::Slot& slot = *m.slots[static_cast<std::size_t>(index)];
    GameObject& object = *collider.gameObject();
    slot.collider = &collider;
    slot.id = ++m.lastId;
    m.ReadLayer(slot, object);
    slot.member = static_cast<std::int32_t>(m.members.size());
    m.members.push_back(index);
    slot.isTrigger = collider.isTrigger();
    if (slot.isTrigger) {
        slot.trigger = static_cast<std::int32_t>(m.triggers.size());
        m.triggers.push_back(index);
    }
    slot.local = ShapeOf(collider);
    m.Place(slot, WorldPose(object), true);
    gThisJoin.count = 0;
    gNotingJoin = true;
    m.world.addCollisionObject(&slot.object);
    gNotingJoin = false;
    if (gThisJoin.count > gMostAJoinTook.count) gMostAJoinTook = gThisJoin;
    slot.hasBounds = false;
    m.UpdateBounds(slot);
    object.AddTransformWatch();
    slot.nextOnObject = object.watchTag();
    object.watchTag(index);
    collider.world_ = this;
    collider.slot_ = index;
}

void PhysicsWorld::Remove(Collider& collider, bool reportExits) {
    CostMeter::Scope cost(CostMeter::Collision);
    Impl& m = *impl_;
    std::int32_t index = collider.slot_;
    Impl::Slot& slot = *m.slots[static_cast<std::size_t>(index)];
    m.world.removeCollisionObject(&slot.object);
    std::erase_if(m.contacts, [&](const Impl::Contact& c) {
        if (c.a != index && c.b != index) return false;
        if (c.entered && reportExits) m.QueueExit(c);
        return true;
    });
    m.Unlist(m.members, slot.member, &Impl::Slot::member);
    if (slot.trigger >= 0) m.Unlist(m.triggers, slot.trigger, &Impl::Slot::trigger);
    // A queued field change of a collider that left is skipped (and dropped at the next sync).
    slot.collider = nullptr;
    m.freeSlots.push_back(index);
    m.Unchain(*collider.gameObject(), index);
    collider.gameObject()->RemoveTransformWatch();
    collider.world_ = nullptr;
    collider.slot_ = -1;
    if (reportExits) m.Dispatch();
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    Impl::Slot& slot = *impl_->slots[static_cast<std::size_t>(collider.slot_)];
    if (slot.shapeChanged) return;
    slot.shapeChanged = true;
    impl_->changed.push_back(collider.slot_);
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
    Impl& m = *impl_;
    const std::int32_t index = collider.slot_;
    Impl::Slot& slot = *m.slots[static_cast<std::size_t>(index)];
    slot.isTrigger = collider.isTrigger();
    if (slot.isTrigger && slot.trigger < 0) {
        slot.trigger = static_cast<std::int32_t>(m.triggers.size());
        m.triggers.push_back(index);
    } else if (!slot.isTrigger && slot.trigger >= 0) {
        m.Unlist(m.triggers, slot.trigger, &Impl::Slot::trigger);
    }
}

void PhysicsWorld::Add(PhysicsBody& body) {
    body.world_ = this;
    body.slot_ = static_cast<std::int32_t>(impl_->bodies.size());
    impl_->bodies.push_back(&body);
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    auto& bodies = impl_->bodies;
    PhysicsBody* last = bodies.back();
    bodies[static_cast<std::size_t>(body.slot_)] = last;
    last->slot_ = body.slot_;
    bodies.pop_back();
    body.world_ = nullptr;
    body.slot_ = -1;
}

}  // namespace zp
