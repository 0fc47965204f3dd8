/*
 * Checks ray casts, sphere overlaps, trigger callbacks and body motion against small hand-placed
 * scenes whose answers can be worked out on paper. A shared fixture gives each case a fresh run
 * with named layers, a scene and a journal of strings, and the aliases of that fixture merely
 * group the cases by topic. A case places objects, changes them as game code would, then either
 * queries at once or advances the scene by fixed steps first. Trigger cases attach a probe that
 * writes each callback to the journal, so whole event sequences are compared, order included. The
 * closing groups compare allocation counters taken before and after colliders join the world.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerEvents.h"
#include "support/AllocationCounter.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

using Journal = std::vector<std::string>;

// Notes every trigger call as "<own object> enter|exit <other object>" and
// runs an optional reaction.
class TriggerProbe : public Component, public ITriggerHandler {
public:
    explicit TriggerProbe(Journal* journal) : journal_(journal) {}

    // Empty unless a test sets it. The reaction runs after the note is written, so the journal
    // holds the event even when the reaction deactivates or destroys an object.
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("exit", other);
        if (onExit) onExit(other);
    }

private:
    void Note(const char* what, Collider& other) {
        // Reads both names at the time of the call, so both objects must still be alive when a
        // callback arrives, exits included.
        journal_->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name);
    }
    // Not owned. Callbacks write through it for as long as the probe lives, so the journal must be
    // declared before the scene that holds the probe.
    Journal* journal_;
};

// Compares each component on its own, so the tolerance is an absolute bound per axis and not a
// bound on the distance between the two points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quiet run whose collision layers are named like the game's.
RunSettings LayeredRun() {
    RunSettings settings = testing::TestRunSettings();
    // The order sets the indices. Index 0 belongs to Default, so the first name here gets 1:
    // Zombie is 1, Prop 2, ZombieBullet 3 and Plane 4. Reordering the list breaks the numbers
    // expected in the layer test.
    settings.layerNames = {"Zombie", "Prop", "ZombieBullet", "Plane", "Player", "Field", "Effect"};
    return settings;
}

// Fixture behind the topic aliases. Members are built in declaration order and destroyed in
// reverse: the run comes first so that layer names exist before a collider is made, and the scene
// goes before the journal its probes write to.
class PhysicsTest : public ::testing::Test {
protected:

    // The position is local, so under a parent it is an offset from that parent. The layer is set
    // here, before a caller adds a collider, which lets the collider join on its layer without
    // waiting for a step. An empty layer name means Default.
    GameObject* Object(const std::string& name, Vector3 position, const std::string& layer = "",
                       GameObject* parent = nullptr) {
        GameObject* object = scene.CreateObject(name, parent);
        object->localPosition(position);
        object->layer(layer);
        return object;
    }
    Collider* Sphere(const std::string& name, Vector3 position, float radius, const std::string& layer = "",
                     bool trigger = false) {
        return Collider::AddSphere(*Object(name, position, layer), radius, {}, trigger);
    }
    // Leaves the details of the cast in the shared member hit and returns the object found, or
    // null on a miss. Read hit only after a non-null result, since the next call reuses it.
    GameObject* Hit(Vector3 origin, Vector3 direction, float maxDistance = Physics::kInfinity,
                    LayerMask mask = LayerMask::Everything(), bool hitTriggers = true) {
        return Physics::Raycast(origin, direction, hit, maxDistance, mask, hitTriggers) ? hit.gameObject() : nullptr;
    }
    // Turns a miss into a readable word, so a failed comparison prints what was found instead of
    // dereferencing null.
    std::string HitName(Vector3 origin, Vector3 direction, float maxDistance = Physics::kInfinity,
                        LayerMask mask = LayerMask::Everything(), bool hitTriggers = true) {
        GameObject* object = Hit(origin, direction, maxDistance, mask, hitTriggers);
        return object ? object->name : "(nothing)";
    }
    // The probe goes on the collider's object, whose name it reports. The pointer is returned so
    // that a test can set reactions or disable the probe.
    TriggerProbe* Probe(Collider* collider) { return collider->gameObject()->AddComponent<TriggerProbe>(&journal); }
    // One physics step per call.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(Time::fixedDeltaTime);
    }

    testing::FreshRuntimeRun run{LayeredRun()};
    Journal journal;  // outlives the scene, whose shutdown still reports exits
    Scene scene;
    RaycastHit hit;
};

TEST(PhysicsLayers, NamesIndicesAndMasks) {
    testing::FreshRuntimeRun run{LayeredRun()};
    struct Case {
        const char* name;
        int layer;
    };
    // The empty name and Default both mean layer 0, the lookup is case-sensitive ("zombie" is
    // unknown though "Zombie" is 1), and -1 marks an unknown name.
    for (const Case& c : {Case{"", 0}, Case{"Default", 0}, Case{"Zombie", 1}, Case{"Prop", 2},
                          Case{"ZombieBullet", 3}, Case{"Plane", 4}, Case{"zombie", -1}, Case{"Wall", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "ZombieBullet");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask mask = LayerMask::GetMask({"Zombie", "Prop"});
    // Each layer sets the bit of its index: Zombie sets bit 1 and Prop bit 2, which gives 2 + 4 =
    // 6.
    EXPECT_EQ(mask.value, 0b110u);
    EXPECT_TRUE(mask.Contains(1));
    EXPECT_FALSE(mask.Contains(0));
    // An unknown name adds no bit and logs an error, while the known names beside it still count.
    EXPECT_EQ(LayerMask::GetMask({"Plane", "Nope"}), LayerMask::Layer(4));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nope"));
}

using PhysicsRaycast = PhysicsTest;

TEST_F(PhysicsRaycast, NearestOfSeveralWithPointNormalAndDistance) {
    // The balls are added out of order of distance, so a result that merely followed insertion
    // order would fail. The one at x = 3 lies off the ray.
    Sphere("far", {0, 0, 15}, 0.5f);
    Sphere("aside", {3, 0, 3}, 0.5f);
    Sphere("near", {0, 0, 5}, 0.5f);
    Sphere("middle", {0, 0, 10}, 0.5f);

    ASSERT_NE(Hit({0, 0, 0}, {0, 0, 2}), nullptr);  // direction need not be normalised
    EXPECT_EQ(hit.gameObject()->name, "near");
    // The surface is at 5 - 0.5 = 4.5. Distance is in world units, so the direction of length 2
    // must not halve it to 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    // Starts with a stale entry to show that the call replaces the contents: three hits must leave
    // a size of 3, not 4.
    std::vector<RaycastHit> all{RaycastHit{}};
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, all), 3);
    ASSERT_EQ(all.size(), 3u);
    // Hits come back sorted by distance, although the farthest ball was made first.
    EXPECT_EQ(all[0].gameObject()->name, "near");
    EXPECT_EQ(all[1].gameObject()->name, "middle");
    EXPECT_EQ(all[2].gameObject()->name, "far");
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-5f);
}

// Each case puts one collider on an object at (0, 0, 10) and casts one ray.
TEST_F(PhysicsRaycast, ShapesRotationsScalesAndOffsets) {
    // Fields a shape has no use for stay zero, such as the half extents of a sphere.
    struct Case {
        const char* what;
        ColliderShape shape;
        float radius;
        Vector3 halfExtents;
        // The whole height of a capsule, caps included. With 3 the top is at y = 1.5, so a ray
        // going down from y = 10 travels 8.5.
        float height;
        // An offset in the object's own space. An offset of 2 along z on an object turned by 180
        // degrees puts the centre at z = 8, and a half extent of 1 then puts the near face at 7.
        Vector3 center;
        Vector3 euler;
        // Set on the parent, not on the target, so a case passes only if the inherited scale
        // counts. Scale 2 turns radius 1 into 2, and the ray stops at 10 - 2 = 8.
        float parentScale;
        Vector3 origin;
        Vector3 direction;
        float distance;  // negative: a miss
        Vector3 normal;
    };
    const Vector3 z{0, 0, 1};
    // Two less obvious rows. Oblique sphere: the ray from x = -7.5 along (0.6, 0, 0.8) reaches the
    // centre after 12.5, less radius 1 gives 11.5. Capsule cap from the side: the cap's centre is
    // at y = 1, the ray passes 0.3 above it, and sqrt(0.25 - 0.09) = 0.4 gives distance 9.6 and
    // normal (0, 0.3 / 0.5, -0.4 / 0.5).
    const Case cases[] = {
        {"sphere", ColliderShape::Sphere, 1, {}, 0, {}, {}, 1, {}, z, 9, {0, 0, -1}},
        {"sphere, parent scale 2", ColliderShape::Sphere, 1, {}, 0, {}, {}, 2, {}, z, 8, {0, 0, -1}},
        {"sphere, oblique", ColliderShape::Sphere, 1, {}, 0, {}, {}, 1, {-7.5f, 0, 0}, {0.6f, 0, 0.8f}, 11.5f,
         {-0.6f, 0, -0.8f}},
        {"sphere, grazing miss", ColliderShape::Sphere, 1, {}, 0, {}, {}, 1, {1.01f, 0, 0}, z, -1, {}},
        {"sphere behind the ray", ColliderShape::Sphere, 1, {}, 0, {}, {}, 1, {0, 0, 12}, z, -1, {}},
        {"box, face", ColliderShape::Box, 0, {1, 2, 3}, 0, {}, {}, 1, {}, z, 7, {0, 0, -1}},
        {"box, turned 90 about y", ColliderShape::Box, 0, {1, 2, 3}, 0, {}, {0, 90, 0}, 1, {}, z, 9, {0, 0, -1}},
        {"box, from the side", ColliderShape::Box, 0, {1, 2, 3}, 0, {}, {}, 1, {10, 0, 10}, {-1, 0, 0}, 9,
         {1, 0, 0}},
        {"box, centre offset", ColliderShape::Box, 0, {1, 2, 3}, 0, {0, 0, 2}, {}, 1, {}, z, 9, {0, 0, -1}},
        {"box, offset turns with the object", ColliderShape::Box, 0, {1, 1, 1}, 0, {0, 0, 2}, {0, 180, 0}, 1, {},
         z, 7, {0, 0, -1}},
        {"box, scaled", ColliderShape::Box, 0, {1, 2, 3}, 0, {}, {}, 0.5f, {}, z, 8.5f, {0, 0, -1}},
        {"capsule, side", ColliderShape::Capsule, 0.5f, {}, 3, {}, {}, 1, {}, z, 9.5f, {0, 0, -1}},
        {"capsule, top cap", ColliderShape::Capsule, 0.5f, {}, 3, {}, {}, 1, {0, 10, 10}, {0, -1, 0}, 8.5f,
         {0, 1, 0}},
        {"capsule, lying along x", ColliderShape::Capsule, 0.5f, {}, 3, {}, {0, 0, 90}, 1, {10, 0, 10},
         {-1, 0, 0}, 8.5f, {1, 0, 0}},
        {"capsule, cap from the side", ColliderShape::Capsule, 0.5f, {}, 3, {}, {}, 1, {0, 1.3f, 0}, z, 9.6f,
         {0, 0.6f, -0.8f}},
        {"capsule, just past the side", ColliderShape::Capsule, 0.5f, {}, 3, {}, {}, 1, {0.51f, 0, 0}, z, -1, {}},
        {"capsule shorter than its width is a sphere", ColliderShape::Capsule, 1, {}, 0.5f, {}, {}, 1,
         {0, 10, 10}, {0, -1, 0}, 9, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = Object("parent", {0, 0, 10});
        parent->localScale(Vector3::One() * c.parentScale);
        GameObject* object = Object("target", {}, "", parent);
        object->localEulerAngles(c.euler);
        object->AddComponent<Collider>(c.shape, c.radius, c.halfExtents, c.height, c.center, false);
        // Cast without a step in between, so a collider added a moment ago must already be found.
        bool got = Physics::Raycast(c.origin, c.direction, hit);
        EXPECT_EQ(got, c.distance >= 0);
        // An unexpected hit or miss has been reported by the line above. The details are compared
        // only when there is a hit to compare, because the distance of a miss is just the marker
        // -1.
        if (got && c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance);
            ExpectNear(hit.normal, c.normal);
        }
        parent->SetActive(false);  // out of the world at once; destroyed at the next frame end
        // No frame runs inside this loop, so the destroyed parents stay around, inactive, until
        // the scene ends. Without the deactivation, later rays would meet earlier targets.
        scene.Destroy(parent);
    }
}

TEST_F(PhysicsRaycast, LongRaysKeepTheirPrecision) {
    Sphere("plane", {0, 0, 5000}, 0.5f, "Plane");
    ASSERT_NE(Hit({0, 0, 0}, {0, 0, 1}, 10000, LayerMask::GetMask({"Plane"})), nullptr);
    // The surface is at 5000 - 0.5. Neighbouring floats are about 0.0005 apart at this size, so
    // the tolerance is wider than in the short casts.
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
}

TEST_F(PhysicsRaycast, LayerMaskFiltersBothWays) {
    Sphere("prop", {0, 0, 5}, 0.5f, "Prop");
    Sphere("zombie", {0, 0, 10}, 0.5f, "Zombie");
    const Vector3 o{}, z{0, 0, 1};
    EXPECT_EQ(HitName(o, z, 100, LayerMask::GetMask({"Zombie"})), "zombie");  // the nearer prop is skipped
    EXPECT_EQ(HitName(o, z, 100, LayerMask::GetMask({"Prop"})), "prop");
    EXPECT_EQ(HitName(o, z, 100, LayerMask::GetMask({"Zombie", "Prop"})), "prop");
    EXPECT_EQ(Hit(o, z, 100, LayerMask::GetMask({"Plane", "ZombieBullet"})), nullptr);
    // A default-constructed mask holds no layer and so matches nothing; it does not stand for
    // everything.
    EXPECT_EQ(Hit(o, z, 100, LayerMask()), nullptr);
    // Default is an ordinary layer, not a wildcard: neither ball is on it.
    EXPECT_EQ(Hit(o, z, 100, LayerMask::GetMask({"Default"})), nullptr);

    // Layer names are read once a step.
    scene.Find("prop")->layer("Zombie");
    // The prop's collider still carries its old layer here, so the mask skips it and the ray goes
    // on to the ball at 10. After the next step the renamed prop at 5 is the nearer match.
    EXPECT_EQ(HitName(o, z, 100, LayerMask::GetMask({"Zombie"})), "zombie");
    Steps(1);
    EXPECT_EQ(HitName(o, z, 100, LayerMask::GetMask({"Zombie"})), "prop");
    EXPECT_EQ(Hit(o, z, 100, LayerMask::GetMask({"Prop"})), nullptr);
}

TEST_F(PhysicsRaycast, UnknownLayerCountsAsDefaultAndIsLogged) {
    Sphere("odd", {0, 0, 5}, 0.5f, "Wall");
    // The error is logged when the collider joins the world, before a step has run.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Wall"));
    EXPECT_NE(Hit({}, {0, 0, 1}, 100, LayerMask::GetMask({"Default"})), nullptr);
}

TEST_F(PhysicsRaycast, MaxDistanceCutsTheRay) {
    Sphere("target", {0, 0, 10}, 0.5f);
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The near surface is at 10 - 0.5 = 9.5, so 9.4 falls short and 9.6 reaches it. The limits
    // stay 0.1 away from the surface to keep rounding out of the answer. A zero or negative length
    // is a miss, not an error.
    for (const Case& c : {Case{9.4f, false}, Case{9.6f, true}, Case{Physics::kInfinity, true}, Case{0, false},
                          Case{-5, false}}) {
        EXPECT_EQ(Hit({}, {0, 0, 1}, c.maxDistance) != nullptr, c.hits) << c.maxDistance;
    }
    EXPECT_EQ(Hit({}, {0, 0, 0}), nullptr);  // no direction, no ray
}

// A ray that starts inside a collider does not hit that collider; it goes on
// to the next one.
TEST_F(PhysicsRaycast, RayStartingInsideAColliderPassesOutOfIt) {
    Sphere("around", {0, 0, 0}, 3);
    // Like the ball of radius 3, this box and the capsule below hold the origin: the box spans z
    // from -1 to 3 and the capsule y from -3 to 1.
    Collider::AddBox(*Object("box around", {0, 0, 1}), {2, 2, 2});
    Collider::AddCapsule(*Object("capsule around", {0, -1, 0}), 1, 4);
    Sphere("ahead", {0, 0, 10}, 0.5f);
    EXPECT_EQ(HitName({}, {0, 0, 1}), "ahead");
    std::vector<RaycastHit> all;
    // The three surrounding shapes do not count through their far walls either, which leaves just
    // the ball ahead.
    EXPECT_EQ(Physics::RaycastAll({}, {0, 0, 1}, all), 1);
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessExcluded) {
    Sphere("trigger", {0, 0, 5}, 0.5f, "", true);
    Sphere("solid", {0, 0, 10}, 0.5f);
    EXPECT_EQ(HitName({}, {0, 0, 1}), "trigger");
    EXPECT_EQ(HitName({}, {0, 0, 1}, 100, LayerMask::Everything(), false), "solid");
}

TEST_F(PhysicsRaycast, SeesWhatGameCodeChangedSinceTheLastStep) {
    Collider* target = Sphere("target", {0, 0, 10}, 0.5f);
    GameObject* object = target->gameObject();
    Steps(1);
    const Vector3 o{}, z{0, 0, 1};

    // From here on nothing steps the scene, so each query has to pick up the change made just
    // before it.
    object->localPosition({5, 0, 10});
    EXPECT_EQ(Hit(o, z), nullptr);
    EXPECT_EQ(Hit({5, 0, 0}, z), object);
    object->localPosition({0, 0, 20});
    // A miss yields -1 instead of reading the details left in hit by an earlier cast.
    EXPECT_NEAR(Hit(o, z) ? hit.distance : -1, 19.5f, 1e-4f);
    object->localScale({4, 4, 4});
    // Scale 4 grows the radius from 0.5 to 2, so the surface is at 20 - 2 = 18. The next change
    // sets the unscaled radius to 1, which becomes 4 in the world and gives 16.
    EXPECT_NEAR(Hit(o, z) ? hit.distance : -1, 18.0f, 1e-4f);
    target->radius(1);
    EXPECT_NEAR(Hit(o, z) ? hit.distance : -1, 16.0f, 1e-4f);

    // Moving a parent moves the collider below it.
    GameObject* holder = Object("holder", {0, 0, 0});
    object->SetParent(holder);
    // Only the holder moves; the object keeps its local position and ends up at (0, 30, 20).
    holder->localPosition({0, 30, 0});
    EXPECT_EQ(Hit(o, z), nullptr);
    EXPECT_EQ(Hit({0, 30, 0}, z), object);

    object->SetActive(false);
    EXPECT_EQ(Hit({0, 30, 0}, z), nullptr);
    object->SetActive(true);
    target->SetEnabled(false);
    EXPECT_EQ(Hit({0, 30, 0}, z), nullptr);
    target->SetEnabled(true);
    EXPECT_EQ(Hit({0, 30, 0}, z), object);

    Sphere("new", {0, 0, 5}, 0.5f);
    EXPECT_EQ(HitName(o, z), "new");

    // Deep below its root, a collider still follows the root.
    GameObject* top = Object("top", {0, 50, 0});
    GameObject* node = top;
    // Seven levels, each 1 further along z, put the last node at z = 7 and the surface of its ball
    // at 6.5.
    for (int i = 0; i < 7; ++i) node = Object("level", {0, 0, 1}, "", node);
    Collider::AddSphere(*node, 0.5f);
    EXPECT_NEAR(Hit({0, 50, 0}, z) ? hit.distance : -1, 6.5f, 1e-4f);
    top->localPosition({0, 60, 0});
    EXPECT_NEAR(Hit({0, 60, 0}, z) ? hit.distance : -1, 6.5f, 1e-4f);
    // The old place must be empty too: the collider moved with its root and left nothing behind.
    EXPECT_EQ(Hit({0, 50, 0}, z), nullptr);
}

// The broadphase holds a moving collider in a box larger than its shape, and
// longer along the way it walks; queries still find it exactly where it is,
// however far small moves take it and whichever way it turns.
TEST_F(PhysicsRaycast, FindsAColliderWhereverSmallMovesTakeItAndWhereverItTurns) {
    const Vector3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0.6f, 0, -0.8f}};
    for (const Vector3 way : ways) {
        Collider* walker = Sphere("walker", {0, 0, 0}, 0.25f);
        GameObject* object = walker->gameObject();
        Steps(1);
        // Down onto it from above, or across it when it climbs.
        const Vector3 look = way.y != 0 ? Vector3{1, 0, 0} : Vector3{0, -1, 0};
        Vector3 at{};
        // Moves of 0.03 take the walker 3.6 units out in 120 steps and back in the next 120. Each
        // move is far smaller than the radius of 0.25, and the turn at step 120 leaves any room
        // kept ahead of it on the wrong side.
        for (int step = 0; step < 240; ++step) {
            const Vector3 move = way * 0.03f;
            at = step < 120 ? at + move : at - move;  // out, then back
            object->localPosition(at);
            Steps(1);
            ASSERT_EQ(Hit(at - look * 5.0f, look), object) << "way " << way.x << "," << way.y << "," << way.z
                                                           << " step " << step;
            // A point 0.6 behind the walker, seen along its current heading. That is beyond the
            // radius of 0.25, so a ray there must miss even where an enlarged box still covers the
            // spot.
            const Vector3 behind = at - (step < 120 ? way : way * -1.0f) * 0.6f;
            ASSERT_EQ(Hit(behind - look * 5.0f, look), nullptr) << "step " << step;
            std::vector<Collider*> found;
            // A tiny sphere at the centre must list the walker exactly once.
            ASSERT_EQ(Physics::OverlapSphere(at, 0.01f, LayerMask::Everything(), found), 1) << "step " << step;
        }
        scene.Destroy(object);
        // Lets the destroyed walker go before the next direction starts from the same place.
        Steps(1);
    }
}

TEST_F(PhysicsRaycast, QueriesOnlySeeTheCurrentScenesWorld) {
    // Find only looks and returns null while the scene has no world; adding the first collider is
    // what makes one.
    EXPECT_EQ(PhysicsWorld::Find(scene), nullptr);
    EXPECT_EQ(Hit({}, {0, 0, 1}), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(scene), nullptr);  // a query does not make a world
    Sphere("here", {0, 0, 5}, 0.5f);
    {
        Scene other;  // now the current scene
        EXPECT_EQ(Hit({}, {0, 0, 1}), nullptr);
        // The object stays at the origin and the collider's centre offset puts the ball at z = 8.
        // The ball at z = 5 is nearer but belongs to the other scene, so it must not be seen.
        Collider::AddSphere(*other.CreateObject("there"), 0.5f, {0, 0, 8});
        EXPECT_EQ(HitName({}, {0, 0, 1}), "there");
    }
    // Once the inner scene has ended, queries go to the outer scene again.
    EXPECT_EQ(HitName({}, {0, 0, 1}), "here");
}

using PhysicsOverlapSphere = PhysicsTest;

// The query sphere has radius 1 at the origin; each case places one collider.
TEST_F(PhysicsOverlapSphere, TouchingCountsAndAGapDoesNot) {
    struct Case {
        const char* what;
        ColliderShape shape;
        float radius;
        Vector3 halfExtents;
        Vector3 position;
        Vector3 euler;
        bool found;
    };
    const Vector3 half{0.5f, 0.5f, 0.5f};
    // The box rows need exact shapes. At (1.2, 1.2) the near corner is (0.7, 0.7), 0.99 from the
    // origin and so inside; at (1.3, 1.3) it is (0.8, 0.8), 1.13 away and outside, though the
    // bounds still overlap. Turned by 45 degrees, the edge reaches 0.707 from the centre: 1.6 -
    // 0.707 = 0.893 is in, 1.75 - 0.707 = 1.043 is out.
    const Case cases[] = {
        {"sphere touching", ColliderShape::Sphere, 1, {}, {2, 0, 0}, {}, true},
        {"sphere, gap", ColliderShape::Sphere, 1, {}, {2.01f, 0, 0}, {}, false},
        {"sphere inside", ColliderShape::Sphere, 0.1f, {}, {0.2f, 0, 0}, {}, true},
        {"sphere around", ColliderShape::Sphere, 5, {}, {1, 0, 0}, {}, true},
        {"box face touching", ColliderShape::Box, 0, half, {1.5f, 0, 0}, {}, true},
        {"box face, gap", ColliderShape::Box, 0, half, {1.51f, 0, 0}, {}, false},
        {"box corner reaching in", ColliderShape::Box, 0, half, {1.2f, 1.2f, 0}, {}, true},
        {"box corner short of it, bounds overlapping", ColliderShape::Box, 0, half, {1.3f, 1.3f, 0}, {}, false},
        {"box turned 45, edge reaching in", ColliderShape::Box, 0, half, {1.6f, 0, 0}, {0, 45, 0}, true},
        {"box turned 45, edge short", ColliderShape::Box, 0, half, {1.75f, 0, 0}, {0, 45, 0}, false},
        {"capsule side touching", ColliderShape::Capsule, 0.5f, {}, {1.5f, 0, 0}, {}, true},
        {"capsule side, gap", ColliderShape::Capsule, 0.5f, {}, {1.52f, 0, 0}, {}, false},
        {"capsule cap touching", ColliderShape::Capsule, 0.5f, {}, {0, 2, 0}, {}, true},
        {"capsule cap, gap", ColliderShape::Capsule, 0.5f, {}, {0, 2.02f, 0}, {}, false},
    };
    std::vector<Collider*> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* object = Object("target", c.position);
        object->localEulerAngles(c.euler);
        // The fixed height of 2 matters to the capsules: it puts the lower tip 1 below the centre,
        // so a capsule at y = 2 just touches the query sphere.
        object->AddComponent<Collider>(c.shape, c.radius, c.halfExtents, 2.0f, Vector3{}, false);
        EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::Everything(), out), c.found ? 1 : 0);
        object->SetActive(false);
        scene.Destroy(object);
    }
}

TEST_F(PhysicsOverlapSphere, FiltersByLayerAndTriggerAndListsEachColliderOnce) {
    Collider* zombie = Sphere("zombie", {1, 0, 0}, 0.5f, "Zombie");
    Collider* zone = Collider::AddBox(*Object("zone", {-1, 0, 0}, "Zombie"), {0.5f, 0.5f, 0.5f}, {}, true);
    Sphere("prop", {0, 1, 0}, 0.5f, "Prop");
    Sphere("far zombie", {10, 0, 0}, 0.5f, "Zombie");

    std::vector<Collider*> out{zombie, zombie, zombie};  // replaced, not appended to
    EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::GetMask({"Zombie"}), out), 2);
    // Compares the order as well, which here is the order in which the two were made.
    EXPECT_EQ(out, (std::vector<Collider*>{zombie, zone}));
    EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::GetMask({"Zombie"}), out, false), 1);
    EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::GetMask({"Plane"}), out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::Everything(), out), 3);

    zombie->gameObject()->localPosition({20, 0, 0});  // moved by game code, no step
    // With the ball moved away, the zone is the one Zombie collider left within reach.
    EXPECT_EQ(Physics::OverlapSphere({}, 1, LayerMask::GetMask({"Zombie"}), out), 1);
    // A negative radius finds nothing, even with colliders around the origin.
    EXPECT_EQ(Physics::OverlapSphere({}, -1, LayerMask::Everything(), out), 0);
}

using PhysicsTrigger = PhysicsTest;

// A ball of radius 0.5 rolls along x through a box trigger of half size 1,
// 0.25 a step (exact in binary): it touches at x = -1.5 and leaves after 1.5.
TEST_F(PhysicsTrigger, PassingThroughGivesOneEnterAndOneExitToBothSides) {
    Probe(Collider::AddBox(*Object("gate", {}), {1, 1, 1}, {}, true));
    Collider* ball = Sphere("ball", {-3, 0, 0}, 0.5f);
    Probe(ball);
    std::vector<std::pair<int, std::string>> seen;
    for (int step = 0; step <= 24; ++step) {
        // Step 6 puts the ball at -3 + 1.5 = -1.5, where touching already counts. Step 18 puts it
        // at 1.5, still touching, so the exit comes at step 19, at 1.75.
        ball->gameObject()->localPosition({-3.0f + 0.25f * static_cast<float>(step), 0, 0});
        // Cleared before each step so that the lines found afterwards belong to that step number.
        journal.clear();
        Steps(1);
        for (const std::string& line : journal) seen.emplace_back(step, line);
    }
    using Seen = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(seen, (Seen{{6, "gate enter ball"}, {6, "ball enter gate"}, {19, "gate exit ball"},
                          {19, "ball exit gate"}}));
}

TEST_F(PhysicsTrigger, StayingInsideReportsNothingMore) {
    Probe(Sphere("aura", {}, 3, "", true));
    Collider* body = Sphere("body", {1, 0, 0}, 0.5f, "Zombie");
    Steps(1);
    EXPECT_EQ(journal, (Journal{"aura enter body"}));
    for (int i = 0; i < 100; ++i) {
        // The sine keeps the centre within 1 of the origin, so the body reaches 1.5 at the
        // furthest and never leaves the aura of radius 3.
        body->gameObject()->localPosition({std::sin(static_cast<float>(i)), 0, 0});
        Steps(1);
    }
    // The journal was not cleared, so the size of 1 is the enter from the first step.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(PhysicsWorld::For(scene).contactCount(), 1u);
}

TEST_F(PhysicsTrigger, WhichPairsReport) {
    Probe(Sphere("trigger a", {0, 0, 0}, 1, "", true));
    Probe(Sphere("trigger b", {1, 0, 0}, 1, "", true));
    // Two solids overlap without a word; colliders on one object never pair.
    Probe(Sphere("solid c", {0, 10, 0}, 1));
    Probe(Sphere("solid d", {1, 10, 0}, 1));
    // A trigger and a solid in the same place would pair if they sat on two objects; sharing one
    // object is what keeps them silent.
    GameObject* both = Object("both", {0, 20, 0});
    Collider::AddSphere(*both, 1, {}, true);
    Collider::AddSphere(*both, 1);
    both->AddComponent<TriggerProbe>(&journal);
    // Exact shapes: a ball in the corner of a sphere's bounding box is outside it.
    Probe(Sphere("ball", {30.85f, 0.85f, 0}, 0.1f));
    // The ball's centre is 0.85 * sqrt(2) = 1.20 away, more than the radii 1 + 0.1, though it lies
    // within the bounding box. The ball is made before this trigger, yet the trigger is the side
    // told first below.
    Collider* sphere = Sphere("round trigger", {30, 0, 0}, 1, "", true);
    Probe(sphere);
    Steps(3);
    EXPECT_EQ(journal, (Journal{"trigger a enter trigger b", "trigger b enter trigger a"}));
    journal.clear();
    // Now the centre is 0.6 * sqrt(2) = 0.85 away, less than 1.1, and the two touch.
    scene.Find("ball")->localPosition({30.6f, 0.6f, 0});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"round trigger enter ball", "ball enter round trigger"}));
}

TEST_F(PhysicsTrigger, TurningTheTriggerFlagOffEndsThePairAtTheNextStep) {
    Collider* trigger = Sphere("trigger", {}, 1, "", true);
    Probe(trigger);
    Sphere("solid", {0.5f, 0, 0}, 0.5f);
    Steps(1);
    // With the flag off both colliders are solid, and two solids do not pair, so the step ends the
    // pair without either one moving.
    trigger->isTrigger(false);
    Steps(1);
    trigger->isTrigger(true);
    Steps(1);
    EXPECT_EQ(journal, (Journal{"trigger enter solid", "trigger exit solid", "trigger enter solid"}));
}

TEST_F(PhysicsTrigger, DisabledHandlerComponentsAreNotCalled) {
    TriggerProbe* probe = Probe(Sphere("trigger", {}, 1, "", true));
    // Disables the handler component and leaves its collider in the world.
    probe->SetEnabled(false);
    Sphere("solid", {0.5f, 0, 0}, 0.5f);
    Steps(2);
    EXPECT_TRUE(journal.empty());
}

// Every way of taking a collider out of the world ends its pairs at once,
// with one exit to each side that is still alive; putting it back enters anew.
TEST_F(PhysicsTrigger, LeavingTheWorldReportsTheExitOnceAtOnce) {
    enum class Way { DeactivateObject, DeactivateParent, DisableCollider, DestroyCollider, DestroyObject };
    struct Case {
        const char* what;
        Way way;
        bool triggerSide;  // the trigger leaves, rather than the solid
        Journal expected;
        // False where something is destroyed, since the pointers to it must not be used
        // afterwards.
        bool comesBack;
    };
    const Case cases[] = {
        {"solid deactivated", Way::DeactivateObject, false, {"post exit zone", "zone exit post"}, true},
        {"solid's parent deactivated", Way::DeactivateParent, false, {"post exit zone", "zone exit post"}, true},
        {"solid collider disabled", Way::DisableCollider, false, {"post exit zone", "zone exit post"}, true},
        {"trigger deactivated", Way::DeactivateObject, true, {"post exit zone", "zone exit post"}, true},
        {"trigger collider disabled", Way::DisableCollider, true, {"post exit zone", "zone exit post"}, true},
        // A destroyed object's own handlers are gone; the survivor still hears.
        {"solid collider destroyed", Way::DestroyCollider, false, {"post exit zone", "zone exit post"}, false},
        {"solid object destroyed", Way::DestroyObject, false, {"post exit zone"}, false},
        {"trigger object destroyed", Way::DestroyObject, true, {"zone exit post"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = Object("root", {});
        Collider* post = Collider::AddBox(*Object("post", {}, "", root), {1, 1, 1}, {}, true);
        // Stands between root and zone so that deactivating the parent takes the zone out of the
        // world while the post stays in.
        GameObject* zombie = Object("zombie", {0.5f, 0, 0}, "", root);
        Collider* zone = Collider::AddSphere(*Object("zone", {}, "Zombie", zombie), 0.5f);
        Probe(post);
        Probe(zone);
        Steps(1);
        ASSERT_EQ(journal.size(), 2u);
        journal.clear();

        Collider* leaving = c.triggerSide ? post : zone;
        // Fetched before the switch because the collider may be destroyed there; after a destroy
        // neither pointer is used again.
        GameObject* object = leaving->gameObject();
        switch (c.way) {
            case Way::DeactivateObject: object->SetActive(false); break;
            case Way::DeactivateParent: object->parent()->SetActive(false); break;
            case Way::DisableCollider: leaving->SetEnabled(false); break;
            case Way::DestroyCollider: scene.Destroy(leaving); break;
            case Way::DestroyObject: scene.Destroy(object); break;
        }
        scene.Tick(0);  // a frame without a physics step: destroys happen at its end
        EXPECT_EQ(journal, c.expected);
        journal.clear();
        // Further steps must not repeat the exit that was already reported when the collider left.
        Steps(3);
        EXPECT_TRUE(journal.empty());

        if (c.comesBack) {
            // Undoes all three reversible ways whichever one the case used, so the table need not
            // say how to come back.
            object->SetActive(true);
            object->parent()->SetActive(true);
            leaving->SetEnabled(true);
            EXPECT_TRUE(journal.empty());  // entering waits for a step
            Steps(2);
            EXPECT_EQ(journal, (Journal{"post enter zone", "zone enter post"}));
        }
        journal.clear();
        root->SetActive(false);
        scene.Destroy(root);
        scene.Tick(0);
        // Deactivating the root ends the pairs that came back, and their exits must not leak into
        // the next case.
        journal.clear();
    }
}

// The post kills what walks into it: each zombie has a head and a body zone
// that enter in the same step, and the first zone's enter deactivates the
// zombie, so the other zone's enter never arrives.
TEST_F(PhysicsTrigger, HandlersMayDeactivateObjectsDuringTheCallback) {
    TriggerProbe* post = Probe(Collider::AddBox(*Object("post", {}), {1, 1, 1}, {}, true));
    int hurts = 0;
    post->onEnter = [&](Collider& other) {
        ++hurts;
        // The callback receives the hit zone, whose parent is the zombie. Deactivating the zombie
        // takes its body and head out together, in the middle of the step's events.
        other.gameObject()->parent()->SetActive(false);
    };
    std::vector<GameObject*> zombies;
    for (const char* name : {"a", "b"}) {
        GameObject* zombie = Object(name, {0, 0, 5});
        Collider::AddSphere(*Object(std::string(name) + ".body", {}, "Zombie", zombie), 0.5f);
        Collider::AddSphere(*Object(std::string(name) + ".head", {0, 1, 0}, "Zombie", zombie), 0.3f);
        zombies.push_back(zombie);
    }
    Steps(1);
    // At z = 0.5 both zones overlap the post: the body is centred inside it, and the head at y = 1
    // with radius 0.3 reaches below the post's top at y = 1.
    for (GameObject* zombie : zombies) zombie->localPosition({0, 0, 0.5f});
    Steps(1);
    // Four zones touch the post, but each zombie counts once because its second zone has already
    // left when its turn comes.
    EXPECT_EQ(hurts, 2);
    // Exits raised by a handler wait behind the step's remaining events.
    EXPECT_EQ(journal, (Journal{"post enter a.body", "post enter b.body", "post exit a.body", "post exit b.body"}));
    EXPECT_EQ(PhysicsWorld::For(scene).contactCount(), 0u);
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());

    // Back from the pool, inside the post: one more hurt each.
    for (GameObject* zombie : zombies) zombie->SetActive(true);
    // The zombies kept their place at z = 0.5, so this step pairs them with the post without a
    // move.
    Steps(1);
    EXPECT_EQ(hurts, 4);
}

TEST_F(PhysicsTrigger, HandlersMayDestroyAndCreateDuringTheCallback) {
    Collider* trigger = Sphere("trigger", {}, 2, "", true);
    TriggerProbe* probe = Probe(trigger);
    probe->onEnter = [&](Collider& other) {
        // Limits the reaction to one enter, so the second ball neither destroys the trigger again
        // nor adds another ball.
        if (other.gameObject()->name == "first") {
            scene.Destroy(trigger->gameObject());
            Sphere("spawned", {0.5f, 0, 0}, 0.5f);  // lands in the trigger that is about to go
        }
    };
    Probe(Sphere("first", {1, 0, 0}, 0.5f));
    Probe(Sphere("second", {-1, 0, 0}, 0.5f));
    Steps(1);
    // The destroy waits for the end of the frame, so the second ball still enters a living
    // trigger. The exits follow at that end and reach just the two balls, the trigger's own
    // handler being gone. The spawned ball never enters, because entering waits for a step and the
    // trigger does not last until the next one.
    EXPECT_EQ(journal, (Journal{"trigger enter first", "first enter trigger", "trigger enter second",
                                "second enter trigger", "first exit trigger", "second exit trigger"}));
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PhysicsWorld::For(scene).contactCount(), 0u);
}

// Exits run while the leaving collider is still alive, so a handler can read it.
TEST_F(PhysicsTrigger, ExitsPassALivingCollider) {
    TriggerProbe* probe = Probe(Sphere("trigger", {}, 2, "", true));
    std::string seenLayer;
    // The reaction refers to a local that the fixture's scene outlives. The pair ends in the
    // zero-length tick below, so shutdown has no exit left to report through it.
    probe->onExit = [&](Collider& other) { seenLayer = other.gameObject()->layer() + "/" + other.gameObject()->name; };
    Sphere("bomb", {1, 0, 0}, 0.5f, "ZombieBullet");
    Steps(1);
    scene.Destroy(scene.Find("bomb"));
    scene.Tick(0);
    EXPECT_EQ(seenLayer, "ZombieBullet/bomb");
}

TEST_F(PhysicsTrigger, ExitsComeBeforeEntersInAStep) {
    Probe(Sphere("left", {-2, 0, 0}, 1, "", true));
    Probe(Sphere("right", {2, 0, 0}, 1, "", true));
    Collider* walker = Sphere("walker", {-2, 0, 0}, 0.2f);
    Steps(1);
    journal.clear();
    // Jumps from one trigger straight into the other, so a single step has both an exit and an
    // enter to report.
    walker->gameObject()->localPosition({2, 0, 0});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"left exit walker", "right enter walker"}));
}

TEST(PhysicsWorldLifetime, TheWorldGoesWithItsScene) {
    Journal journal;
    // Held by pointer so that the test can end the scene halfway and read the journal afterwards;
    // the fixture's scene would live until after the test body.
    auto scene = std::make_unique<Scene>();
    EXPECT_EQ(PhysicsWorld::Find(*scene), nullptr);
    Collider* trigger = Collider::AddSphere(*scene->CreateObject("trigger"), 2, {}, true);
    trigger->gameObject()->AddComponent<TriggerProbe>(&journal);
    Collider* other = Collider::AddSphere(*scene->CreateObject("other"), 0.5f);
    other->gameObject()->AddComponent<TriggerProbe>(&journal);
    ASSERT_NE(PhysicsWorld::Find(*scene), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(*scene)->colliderCount(), 2u);
    scene->Tick(Time::fixedDeltaTime);
    ASSERT_EQ(journal.size(), 2u);

    // Shutting down takes everything out of the world; handlers on objects
    // not yet destroyed still hear of the exit.
    scene.reset();
    // The two enters are still there from the step. Just one exit follows: the handler on
    // "trigger" is already gone, while the one on "other" still hears.
    EXPECT_EQ(journal, (Journal{"trigger enter other", "other enter trigger", "other exit trigger"}));

    // A new scene (perhaps at the same address) starts without a world.
    Scene next;
    EXPECT_EQ(PhysicsWorld::Find(next), nullptr);
    // For makes the world when there is none, whereas Find leaves the scene as it is.
    PhysicsWorld::For(next);
    EXPECT_NE(PhysicsWorld::Find(next), nullptr);
}

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, VelocityMovesTheObjectEachStepWhileTheClockRuns) {
    struct Case {
        const char* what;
        float timeScale;
        bool kinematic;
        bool enabled;
        bool gravity;
    };
    const int kSteps = 10;
    const Vector3 start{1, 1, 1}, velocity{1, 2, -3};
    for (const Case& c : {Case{"running", 1, false, true, false}, Case{"paused", 0, false, true, false},
                          Case{"kinematic", 1, true, true, false}, Case{"disabled", 1, false, false, false},
                          Case{"falling", 1, false, true, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* object = Object("bullet", start);
        // No collider is added, so the motion checked here comes from the body moving its object
        // and not from being in the collision world.
        auto* body = object->AddComponent<PhysicsBody>();
        body->velocity = velocity;
        body->isKinematic = c.kinematic;
        body->useGravity = c.gravity;
        body->SetEnabled(c.enabled);
        scene.time().timeScale = c.timeScale;
        Steps(kSteps);
        Vector3 expected = start;
        // Paused, kinematic and disabled bodies must stay at the start; a velocity alone does not
        // move them.
        if (c.timeScale > 0 && !c.kinematic && c.enabled) {
            Vector3 v = velocity;
            for (int i = 0; i < kSteps; ++i) {
                // Gravity changes the velocity before the move, and the order shows in the result:
                // ten steps add up to 1 + 2 + ... + 10 = 55 times g * dt * dt, where moving first
                // would give 45.
                if (c.gravity) v += PhysicsWorld::For(scene).gravity * Time::fixedDeltaTime;
                expected += v * Time::fixedDeltaTime;
            }
        }
        ExpectNear(object->position(), expected, 1e-4f);
        // The time scale belongs to the scene's clock, which the cases share, so it is put back
        // before the next one.
        scene.time().timeScale = 1;
        scene.Destroy(object);
    }
}

TEST_F(PhysicsBodyTest, ABulletFliesIntoATriggerAndIsFoundWhereItIs) {
    Probe(Collider::AddBox(*Object("gas bomb", {0, 0, 5}, "ZombieBullet"), {0.5f, 0.5f, 0.5f}, {}, true));
    GameObject* parent = Object("blast", {0, 0, 0});
    parent->localEulerAngles({0, 90, 0});  // velocity is in world space, whatever the parent's turn
    GameObject* pellet = Object("pellet", {0, 0, 0}, "", parent);
    Collider::AddSphere(*pellet, 0.1f);
    pellet->AddComponent<PhysicsBody>()->velocity = {0, 0, 50};  // world space: 1 unit a step along z
    Steps(4);
    // The bomb's near face is at z = 4.5. After four steps the pellet is at 4 and reaches 4.1, so
    // there is no contact yet.
    EXPECT_TRUE(journal.empty());
    ExpectNear(pellet->position(), {0, 0, 4});
    Steps(1);
    // The step that moves the pellet to z = 5 also reports the enter, so triggers are tested after
    // bodies have moved.
    EXPECT_EQ(journal, (Journal{"gas bomb enter pellet"}));
    // Leaves triggers out, so the ray passes through the bomb's box and finds the pellet inside
    // it.
    EXPECT_EQ(Hit({0, 5, 5}, {0, -1, 0}, 10, LayerMask::Everything(), false), pellet);
}

}  // namespace
}  // namespace zp

namespace zp {
namespace {

using PhysicsPooledCollider = PhysicsTest;

// A pooled bullet or a zombie's hit zones leave the world when their copy
// goes back to its pool and join it again at its next life: once the world
// has held them, joining again takes Bullet's blocks from the recycler
// instead of the heap.
TEST_F(PhysicsPooledCollider, JoiningTheWorldAgainAllocatesNothing) {
    Sphere("post", {0, 0, 0}, 1.0f);
    std::vector<GameObject*> copies;
    for (int i = 0; i < 4; ++i) copies.push_back(Sphere("copy", {3.0f * static_cast<float>(i), 0, 5}, 0.5f)->gameObject());
    Steps(1);
    // The ray starts inside the copy at x = 0 and passes out of it, so the hit is the copy at x =
    // 3.
    EXPECT_EQ(HitName({0, 0, 5}, {1, 0, 0}), "copy");  // the ray's own lists take their room
    // Leaving once before the counters are read completes one full round of joining and leaving,
    // so the measured lives only repeat what has been done.
    for (GameObject* copy : copies) copy->SetActive(false);
    Steps(1);
    const std::size_t before = ZpTestAllocationCount();
    const std::uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
    for (int life = 0; life < 3; ++life) {
        for (GameObject* copy : copies) copy->SetActive(true);
        Steps(1);
        // Proves that the copies really joined again; without it, a count of zero could come from
        // nothing having happened.
        EXPECT_EQ(HitName({0, 0, 5}, {1, 0, 0}), "copy");
        for (GameObject* copy : copies) copy->SetActive(false);
        Steps(1);
    }
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - bulletBefore, 0u);
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
}

}  // namespace
}  // namespace zp

namespace zp {
namespace {

using PhysicsReserve = PhysicsTest;

// A battle's start makes room for the hit zones of the zombies made ahead:
// that many colliders joining the world for the first time in play take
// slots, list places and Bullet's blocks made ready, and every one is found.
TEST_F(PhysicsReserve, CollidersJoiningUpToTheRoomMadeAllocateNothing) {
    // The first joins show what one takes (into a tree that holds some already).
    Sphere("warm", {0, 0, -5}, 0.5f);
    Sphere("warm", {2, 0, -5}, 0.5f);
    Steps(1);
    std::vector<GameObject*> zones;
    for (int i = 0; i < 12; ++i) {
        // Each zone is made and switched off within one build call, so the activation below is its
        // first join. The ray that finds nothing confirms that none is in the world yet.
        scene.Build([&] {
            GameObject* zone = Object("zone", {2.0f * static_cast<float>(i), 0, 5});
            Collider::AddSphere(*zone, 0.5f);
            zone->SetActive(false);  // made ahead, waiting in its pool
            zones.push_back(zone);
        });
    }
    EXPECT_EQ(HitName({-1, 0, 5}, {1, 0, 0}), "(nothing)");
    // As many plain objects coming into play first give the scene's own
    // lists (components to start) their room: what is left is the world's.
    for (int i = 0; i < 12; ++i) scene.CreateObject("plain")->AddComponent<TriggerProbe>(&journal);
    Steps(1);
    PhysicsWorld& world = PhysicsWorld::For(scene);
    // The argument is a total, not an addition: the colliders already in the world plus the 12
    // zones to come.
    world.ReserveColliders(world.colliderCount() + zones.size());
    const std::size_t before = ZpTestAllocationCount();
    const std::uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
    for (GameObject* zone : zones) zone->SetActive(true);
    // Read straight after the activations, with no step between, so it measures the joining
    // itself.
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - bulletBefore, 0u);
    // The two warm-up balls plus the 12 zones; the plain objects carry no collider and do not
    // count.
    EXPECT_EQ(world.colliderCount(), 2u + zones.size());
    std::vector<RaycastHit> hits;
    // Runs after the counters were compared because the result list needs memory of its own. The
    // zones sit at x = 0 to 22, well within the length of 100, and each must be hit once.
    EXPECT_EQ(Physics::RaycastAll({-1, 0, 5}, {1, 0, 0}, hits, 100.0f), static_cast<int>(zones.size()));
}

}  // namespace
}  // namespace zp
