// The collect stage that fills the draw lists from the scene's render list,
// with no window: what is left out (hidden objects, models outside the
// view), how the instances are grouped (by mesh, by look), in which order
// they are drawn, that a listed shape follows changes no hook reports
// (a new parent, a status look set above it), and which point lights the
// frame lights with.

#include "frontend/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr int kPixelHeight = 720;

class SceneCollectorTest : public ::testing::Test {
protected:
    SceneCollectorTest() {
        // At head height behind the field, looking along +z (the identity's forward).
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->position({0.0f, 2.0f, -10.0f});
        eye->AddComponent<Camera>();
    }

    MeshRenderer* Shape(const char* name, MeshKind mesh, Vector3 at, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateObject(name, parent);
        if (parent) {
            object->localPosition(at);
        } else {
            object->position(at);
        }
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        return renderer;
    }

    // A model of three parts (a body and a head over two legs) at `at`.
    GameObject* Model(Vector3 at) {
        GameObject* root = scene.CreateObject("Zombie");
        root->position(at);
        root->AddComponent<SkinnedMeshRenderer>();
        Shape("Torso", MeshKind::Box, {0.0f, 1.2f, 0.0f}, root);
        Shape("Head", MeshKind::Sphere, {0.0f, 1.9f, 0.0f}, root);
        Shape("LegL", MeshKind::Cylinder, {-0.2f, 0.5f, 0.0f}, root);
        return root;
    }

    const DrawLists& Collect() {
        collector.Collect(scene, kAspect, kPixelHeight, 1.0f / 60.0f, lists);
        return lists;
    }

    // Instances of every tessellation of `kind` among the opaque lists.
    std::size_t Opaque(MeshKind kind) const {
        std::size_t count = 0;
        for (int lod = 0; lod < kMeshLods; ++lod) count += lists.opaque[MeshHandle(kind, lod)].size();
        return count;
    }

    std::size_t AllOpaque() const {
        std::size_t count = 0;
        for (const auto& list : lists.opaque) count += list.size();
        return count;
    }

    testing::FreshRuntimeRun run;
    Scene scene;
    SceneCollector collector;
    DrawLists lists;
};

Vector3 Where(const DrawInstance& instance) { return {instance.model[12], instance.model[13], instance.model[14]}; }

TEST_F(SceneCollectorTest, InstancesAreGroupedByMeshAndPlacedAtTheirObjects) {
    Shape("crate", MeshKind::Box, {-2.0f, 0.5f, 5.0f});
    Shape("crate", MeshKind::Box, {0.0f, 0.5f, 5.0f});
    Shape("crate", MeshKind::Box, {2.0f, 0.5f, 5.0f});
    Shape("ball", MeshKind::Sphere, {0.0f, 1.0f, 8.0f});
    Shape("ball", MeshKind::Sphere, {1.0f, 1.0f, 8.0f});
    Collect();
    ASSERT_TRUE(lists.view.hasCamera);
    // Boxes have one tessellation; the spheres are alike in size and distance.
    const auto& boxes = lists.opaque[MeshHandle(MeshKind::Box, 0)];
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(Opaque(MeshKind::Sphere), 2u);
    EXPECT_EQ(AllOpaque(), 5u);
    const float xs[] = {-2.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(Where(boxes[i]).x, xs[i]);
        EXPECT_FLOAT_EQ(Where(boxes[i]).z, 5.0f);
        EXPECT_EQ(boxes[i].params[0], 1.0f) << "a Standard look is lit";
    }
    // Each shape that casts one has its shadow on the ground.
    EXPECT_EQ(lists.blobs.size() + lists.roundBlobs.size(), 5u);
}

TEST_F(SceneCollectorTest, HiddenThingsAreLeftOut) {
    struct Case {
        const char* how;
        std::function<void(MeshRenderer&)> hide;
    };
    const std::vector<Case> cases = {
        {"object inactive", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }},
        {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"drawShape off", [](MeshRenderer& r) { r.drawShape = false; }},
        {"parent inactive", [this](MeshRenderer& r) {
             GameObject* parent = scene.CreateObject("hidden parent");
             r.gameObject()->SetParent(parent);
             parent->SetActive(false);
         }},
        {"transparent and clear", [](MeshRenderer& r) {
             auto clear = Material::Create("ghost", "Transparent");
             clear->color({1.0f, 1.0f, 1.0f, 0.0f});
             r.sharedMaterial = clear;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MeshRenderer* hidden = Shape("hidden", MeshKind::Box, {0.0f, 0.5f, 5.0f});
        Shape("shown", MeshKind::Cylinder, {1.0f, 0.5f, 5.0f});
        c.hide(*hidden);
        Collect();
        EXPECT_EQ(Opaque(MeshKind::Box), 0u);
        EXPECT_TRUE(lists.transparent.empty());
        EXPECT_EQ(Opaque(MeshKind::Cylinder), 1u);
        // The next case starts from an empty field (destroys take effect at a frame's end).
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            GameObject* root = scene.GetRoot(i);
            if (root->name != "Main Camera") scene.Destroy(root);
        }
        scene.Tick(0.0f);
    }
}

TEST_F(SceneCollectorTest, AModelOutsideTheViewIsLeftOutWithAllItsParts) {
    Model({0.0f, 0.0f, 10.0f});
    Model({0.0f, 0.0f, -30.0f});  // behind the camera
    Model({400.0f, 0.0f, 10.0f});  // far to the right
    Collect();
    EXPECT_EQ(lists.models, 1);
    EXPECT_EQ(lists.culledModels, 2);
    EXPECT_EQ(AllOpaque(), 3u) << "the parts of the one model in view";
    for (const auto& list : lists.opaque) {
        for (const DrawInstance& part : list) EXPECT_NEAR(Where(part).z, 10.0f, 0.5f);
    }
    // The model's parts share one round shadow.
    EXPECT_EQ(lists.roundBlobs.size(), 1u);
    EXPECT_TRUE(lists.blobs.empty());
}

// With the sun's shadow map on, what casts goes into the sun's depth pass
// instead of making blobs: a model's parts, a crate; not the ground, not a
// shape that casts nothing, not glass. The sun's view holds the road ahead.
TEST_F(SceneCollectorTest, WithTheSunsShadowMapCastersGoToItsDepthPassAndNoBlobsAreMade) {
    Model({0.0f, 0.0f, 10.0f});
    Shape("crate", MeshKind::Box, {2.0f, 0.5f, 8.0f});
    Shape("ground", MeshKind::Plane, {0.0f, 0.0f, 10.0f});
    Shape("sign", MeshKind::Box, {-2.0f, 0.5f, 8.0f})->castShadows = false;
    auto glass = Material::Create("glass", "Transparent");
    glass->color({0.5f, 0.7f, 1.0f, 0.5f});
    Shape("pane", MeshKind::Box, {0.0f, 1.0f, 6.0f})->sharedMaterial = glass;
    collector.SetSunShadows(true);
    Collect();
    ASSERT_TRUE(lists.view.sunShadow);
    std::size_t casters = 0;
    for (const auto& list : lists.casters) casters += list.size();
    EXPECT_EQ(casters, 4u) << "the model's three parts and the crate";
    EXPECT_TRUE(lists.roundBlobs.empty());
    EXPECT_TRUE(lists.blobs.empty());
    // The crate and a point 20 m down the road lie inside the sun's map.
    const Mat4& sun = lists.view.lightViewProj;
    for (Vector3 p : {Vector3{2.0f, 0.5f, 8.0f}, Vector3{0.0f, 0.0f, 10.0f}, Vector3{0.0f, 0.0f, 30.0f}}) {
        for (int row = 0; row < 3; ++row) {
            const float v = sun(row, 0) * p.x + sun(row, 1) * p.y + sun(row, 2) * p.z + sun(row, 3);
            EXPECT_LT(std::fabs(v), 1.0f) << "row " << row << " at z " << p.z;
        }
    }

    // Off again: the blobs come back and the depth pass is empty.
    collector.SetSunShadows(false);
    Collect();
    EXPECT_FALSE(lists.view.sunShadow);
    for (const auto& list : lists.casters) EXPECT_TRUE(list.empty());
    EXPECT_FALSE(lists.roundBlobs.empty());
}

TEST_F(SceneCollectorTest, TransparentShapesComeBackToFrontAndPatternedOnesInRunsOfOneLook) {
    auto glass = Material::Create("glass", "Transparent");
    glass->color({0.5f, 0.7f, 1.0f, 0.5f});
    for (float z : {5.0f, 25.0f, 15.0f}) Shape("pane", MeshKind::Box, {0.0f, 1.0f, z})->sharedMaterial = glass;
    auto facade = Material::Create("house", "Facade");
    auto flash = Material::Create("flash", "MuzzleFlash");
    // Walked in a mixed order: flash, house, flash, house.
    Shape("flash", MeshKind::Quad, {0.0f, 1.0f, 3.0f})->sharedMaterial = flash;
    Shape("house", MeshKind::Box, {-6.0f, 3.0f, 20.0f})->sharedMaterial = facade;
    Shape("flash", MeshKind::Quad, {0.5f, 1.0f, 3.0f})->sharedMaterial = flash;
    Shape("house", MeshKind::Box, {6.0f, 3.0f, 20.0f})->sharedMaterial = facade;
    Collect();

    ASSERT_EQ(lists.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(Where(lists.transparent[0]).z, 25.0f);
    EXPECT_FLOAT_EQ(Where(lists.transparent[1]).z, 15.0f);
    EXPECT_FLOAT_EQ(Where(lists.transparent[2]).z, 5.0f);
    ASSERT_EQ(lists.transparentRuns.size(), 1u) << "one mesh: one run";
    EXPECT_EQ(lists.transparentRuns[0].count, 3u);

    ASSERT_EQ(lists.patternedRuns.size(), 2u);
    EXPECT_EQ(lists.patternedRuns[0].pattern, Pattern::Facade);
    EXPECT_EQ(lists.patternedRuns[0].mesh, MeshHandle(MeshKind::Box, 0));
    EXPECT_EQ(lists.patternedRuns[0].count, 2u);
    EXPECT_EQ(lists.patternedRuns[1].pattern, Pattern::MuzzleFlash);
    EXPECT_EQ(lists.patternedRuns[1].mesh, MeshHandle(MeshKind::Quad, 0));
    EXPECT_EQ(lists.patternedRuns[1].first, 2u);
    EXPECT_EQ(lists.patternedRuns[1].count, 2u);
    EXPECT_EQ(AllOpaque(), 0u) << "patterned and transparent shapes are in no plain list";
}

TEST_F(SceneCollectorTest, AShapeMovedUnderAnotherParentIsDrawnAtItsNewPlace) {
    GameObject* left = scene.CreateObject("left");
    left->position({-3.0f, 0.0f, 6.0f});
    GameObject* right = scene.CreateObject("right");
    right->position({3.0f, 0.0f, 6.0f});
    MeshRenderer* crate = Shape("crate", MeshKind::Box, {0.0f, 0.5f, 0.0f}, left);
    Collect();
    ASSERT_EQ(Opaque(MeshKind::Box), 1u);
    EXPECT_FLOAT_EQ(Where(lists.opaque[MeshHandle(MeshKind::Box, 0)][0]).x, -3.0f);
    // Still running throughout: no hook tells the list; its chain of parents does.
    crate->gameObject()->SetParent(right, false);
    left->position({-5.0f, 0.0f, 6.0f});
    Collect();
    ASSERT_EQ(Opaque(MeshKind::Box), 1u);
    EXPECT_FLOAT_EQ(Where(lists.opaque[MeshHandle(MeshKind::Box, 0)][0]).x, 3.0f);
    // And under its old parent's parent: one level deeper.
    crate->gameObject()->SetParent(scene.CreateObject("middle", left), false);
    Collect();
    ASSERT_EQ(Opaque(MeshKind::Box), 1u);
    EXPECT_FLOAT_EQ(Where(lists.opaque[MeshHandle(MeshKind::Box, 0)][0]).x, -5.0f);
}

TEST_F(SceneCollectorTest, AStatusLookSetOnAModelShowsOnItsPartsTheFrameItIsSet) {
    GameObject* zombie = Model({0.0f, 0.0f, 10.0f});
    Collect();
    for (const auto& list : lists.opaque) {
        for (const DrawInstance& part : list) EXPECT_EQ(part.glow[3], 0.0f);
    }
    auto frozen = Material::Create("frozen");
    frozen->color({0.4f, 0.8f, 1.0f, 1.0f});
    zombie->GetComponent<SkinnedMeshRenderer>()->material = frozen;
    Collect();
    ASSERT_EQ(AllOpaque(), 3u);
    for (const auto& list : lists.opaque) {
        for (const DrawInstance& part : list) EXPECT_GT(part.glow[3], 0.5f) << "a part without the frozen rim";
    }
    // A part that opts out keeps its own look.
    zombie->GetChild(1)->GetComponent<MeshRenderer>()->inheritOverride = false;
    Collect();
    int rimmed = 0;
    for (const auto& list : lists.opaque) {
        for (const DrawInstance& part : list) rimmed += part.glow[3] > 0.5f ? 1 : 0;
    }
    EXPECT_EQ(rimmed, 2);
}

TEST_F(SceneCollectorTest, AShapeAboveThatIsDestroyedHandsDownNoLookAnyMore) {
    GameObject* cart = scene.CreateObject("cart");
    cart->position({0.0f, 0.0f, 8.0f});
    auto* body = cart->AddComponent<MeshRenderer>();
    body->drawShape = false;
    auto burning = Material::Create("burning");
    burning->color({1.0f, 0.4f, 0.1f, 1.0f});
    body->material = burning;
    Shape("crate", MeshKind::Box, {0.5f, 0.3f, 0.0f}, cart);
    Collect();
    ASSERT_EQ(Opaque(MeshKind::Box), 1u);
    EXPECT_GT(lists.opaque[MeshHandle(MeshKind::Box, 0)][0].glow[3], 0.5f);
    scene.Destroy(body);
    scene.Tick(0.0f);
    Collect();
    ASSERT_EQ(Opaque(MeshKind::Box), 1u);
    EXPECT_EQ(lists.opaque[MeshHandle(MeshKind::Box, 0)][0].glow[3], 0.0f);
}

TEST_F(SceneCollectorTest, APartThatComesBackIsPosedAndLeftOutWithItsModel) {
    GameObject* zombie = Model({0.0f, 0.0f, 10.0f});
    GameObject* head = zombie->GetChild(1);
    head->SetActive(false);
    Collect();
    ASSERT_EQ(AllOpaque(), 2u);
    // Back after the model: listed after it, still one of its parts.
    head->SetActive(true);
    Collect();
    EXPECT_EQ(AllOpaque(), 3u);
    EXPECT_EQ(lists.roundBlobs.size(), 1u) << "one shadow for the model";
    zombie->position({0.0f, 0.0f, -40.0f});  // behind the camera
    Collect();
    EXPECT_EQ(AllOpaque(), 0u);
    EXPECT_EQ(lists.culledModels, 1);
}

TEST_F(SceneCollectorTest, PartsOfAModelWhoseRendererIsOffAreNotDrawnAcrossManyFrames) {
    GameObject* zombie = Model({0.0f, 0.0f, 10.0f});
    Collect();
    ASSERT_EQ(AllOpaque(), 3u);
    // The model's root leaves the list; its parts stay listed. Models not seen
    // for a while are forgotten: the parts must not hold on to what is gone.
    zombie->GetComponent<SkinnedMeshRenderer>()->SetEnabled(false);
    for (int frame = 0; frame < 1300; ++frame) {
        Collect();
        ASSERT_EQ(AllOpaque(), 0u) << "frame " << frame;
    }
    zombie->GetComponent<SkinnedMeshRenderer>()->SetEnabled(true);
    Collect();
    EXPECT_EQ(AllOpaque(), 3u);
}

TEST_F(SceneCollectorTest, FarRoundShapesTakeACoarserTessellation) {
    Shape("near", MeshKind::Sphere, {0.0f, 2.0f, -7.0f});
    Shape("far", MeshKind::Sphere, {0.0f, 2.0f, 190.0f});
    Collect();
    ASSERT_EQ(lists.opaque[MeshHandle(MeshKind::Sphere, 0)].size(), 1u);
    EXPECT_FLOAT_EQ(Where(lists.opaque[MeshHandle(MeshKind::Sphere, 0)][0]).z, -7.0f);
    ASSERT_EQ(lists.opaque[MeshHandle(MeshKind::Sphere, kMeshLods - 1)].size(), 1u);
    EXPECT_FLOAT_EQ(Where(lists.opaque[MeshHandle(MeshKind::Sphere, kMeshLods - 1)][0]).z, 190.0f);
}

TEST_F(SceneCollectorTest, WithoutACameraNothingIsCollectedAndTheListsOfTheLastFrameGo) {
    Shape("crate", MeshKind::Box, {0.0f, 0.5f, 5.0f});
    Collect();
    ASSERT_EQ(AllOpaque(), 1u);
    Camera::Main()->SetEnabled(false);
    Collect();
    EXPECT_FALSE(lists.view.hasCamera);
    EXPECT_EQ(AllOpaque(), 0u);
    EXPECT_TRUE(lists.blobs.empty() && lists.roundBlobs.empty());
}

// A "Surface" look goes with its texture's number and tile size, in runs of
// one surface and mesh (its name starts with the same letter as "Standard",
// which the plain looks are told by), the later surfaces first: the ground
// (the first) is drawn after what stands on it, so that the depth test
// leaves out what is hidden before it is shaded.
TEST_F(SceneCollectorTest, PaintedSurfacesGoInRunsOfOneTexture) {
    auto surface = [](float number, float scale) {
        auto look = Material::Create("painted", "Surface");
        look->SetFloat("_Surface", number);
        look->SetFloat("_Scale", scale);
        return look;
    };
    Shape("road", MeshKind::Box, {0.0f, -0.5f, 10.0f})->sharedMaterial = surface(0, 10);
    Shape("wall", MeshKind::Box, {-6.0f, 2.0f, 12.0f})->sharedMaterial = surface(9, 0);
    Shape("wall", MeshKind::Box, {6.0f, 2.0f, 12.0f})->sharedMaterial = surface(9, 0);
    Collect();
    EXPECT_EQ(AllOpaque(), 0u);
    ASSERT_EQ(lists.patternedRuns.size(), 2u);
    EXPECT_EQ(lists.patternedRuns[0].pattern, Pattern::Surface);
    EXPECT_EQ(lists.patternedRuns[0].surface, 9);
    EXPECT_EQ(lists.patternedRuns[0].count, 2u);
    EXPECT_EQ(lists.patternedRuns[1].pattern, Pattern::Surface);
    EXPECT_EQ(lists.patternedRuns[1].surface, 0);
    EXPECT_EQ(lists.patternedRuns[1].count, 1u);
    EXPECT_FLOAT_EQ(lists.patterned[lists.patternedRuns[1].first].params[2], 10.0f);
}

// A model with a skinned body is one draw of its mesh with its bones; its
// parts ride on the bones its renderer names, and a far body takes the
// coarser mesh.
TEST_F(SceneCollectorTest, ABodyIsOneSkinnedDrawAndItsPartsRideOnItsBones) {
    auto body = std::make_shared<SkinnedBody>();
    body->near.positions = {{0, 0, 0}, {0, 2, 0}};
    body->near.boundsMax = {0.3f, 2.0f, 0.3f};
    body->far.positions = {{0, 0, 0}};
    GameObject* root = scene.CreateObject("Zombie");
    root->position({0.0f, 0.0f, -5.0f});  // near: over 200 pixels tall
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->body = body;
    // Two bones: the chest at rest, the head moved half a metre up.
    skin->bones = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1, 0}};
    skin->chestBone = 0;
    skin->headBone = 1;
    skin->headHeight = 1.5f;
    MeshRenderer* eyes = Shape("Eyes", MeshKind::Box, {0.0f, 1.7f, 0.2f}, root);
    Shape("Badge", MeshKind::Box, {0.0f, 1.2f, 0.2f}, root);
    (void)eyes;
    Collect();
    ASSERT_EQ(lists.skinned.size(), 1u);
    EXPECT_EQ(lists.skinned[0].mesh, &body->near);
    EXPECT_EQ(lists.skinned[0].boneCount, 2u);
    EXPECT_EQ(lists.boneRows.size(), 24u);
    EXPECT_FLOAT_EQ(lists.boneRows[12 + 7], 0.5f);
    // The eyes ride up with the head; the badge stays on the chest.
    std::vector<float> heights;
    for (const DrawInstance& i : lists.opaque[MeshHandle(MeshKind::Box, 0)]) heights.push_back(i.model[13]);
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0], 1.2f, 1e-4f);
    EXPECT_NEAR(heights[1], 2.2f, 1e-4f);

    root->position({0.0f, 0.0f, 60.0f});  // far down the road
    Collect();
    ASSERT_EQ(lists.skinned.size(), 1u);
    EXPECT_EQ(lists.skinned[0].mesh, &body->far);
}

// In the sun's depth pass each body casts as its coarsest mesh; the bodies
// that share one come in a run (one instanced call), near and far alike,
// and the view still draws each with its own detail.
TEST_F(SceneCollectorTest, BodiesCastTheirShadowMeshInRunsOfOne) {
    auto bodyOf = [](float width) {
        auto body = std::make_shared<SkinnedBody>();
        body->near.positions = {{0, 0, 0}, {0, 2, 0}};
        body->near.boundsMax = {width, 2.0f, 0.3f};
        body->far.positions = {{0, 0, 0}};
        body->shadow.positions = {{0, 0, 0}};
        return body;
    };
    const auto thin = bodyOf(0.3f), broad = bodyOf(0.5f);
    // Near and far ones of each, mixed, all within the sun's map.
    const struct {
        const std::shared_ptr<SkinnedBody>& body;
        float z;
    } bodies[] = {{thin, -5.0f}, {broad, 30.0f}, {thin, 30.0f}, {broad, -5.0f}, {thin, 28.0f}};
    float x = -2.0f;
    for (const auto& b : bodies) {
        GameObject* root = scene.CreateObject("Zombie");
        root->position({x += 0.8f, 0.0f, b.z});
        auto* skin = root->AddComponent<SkinnedMeshRenderer>();
        skin->body = b.body;
        skin->bones = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
    }
    collector.SetSunShadows(true);
    Collect();
    ASSERT_EQ(lists.skinned.size(), 5u);
    ASSERT_EQ(lists.sunBodies, 5u);
    int runs = 0;
    for (std::size_t i = 0; i < lists.skinned.size(); ++i) {
        const SkinnedDraw& d = lists.skinned[i];
        const SkinnedBody& own = d.shadowMesh == &thin->shadow ? *thin : *broad;
        EXPECT_EQ(d.shadowMesh, &own.shadow);
        EXPECT_TRUE(d.mesh == &own.near || d.mesh == &own.far);
        runs += i == 0 || lists.skinned[i - 1].shadowMesh != d.shadowMesh ? 1 : 0;
    }
    EXPECT_EQ(runs, 2) << "one run of each shadow mesh";
}

// The sun's map covers the road in front of the camera: a shape or a body
// standing outside its square shades none of its texels and stays out of
// the depth pass (still drawn in the view); the bodies inside come first,
// the ones the depth pass draws.
TEST_F(SceneCollectorTest, OnlyWhatStandsInTheSunsMapGoesToItsDepthPass) {
    auto body = std::make_shared<SkinnedBody>();
    body->near.positions = {{0, 0, 0}, {0, 2, 0}};
    body->near.boundsMax = {0.3f, 2.0f, 0.3f};
    body->far.positions = {{0, 0, 0}};
    auto bodied = [&](const char* name, Vector3 at) {
        GameObject* root = scene.CreateObject(name);
        root->position(at);
        auto* skin = root->AddComponent<SkinnedMeshRenderer>();
        skin->body = body;
        skin->bones = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
        return skin;
    };
    // Far down the road, beyond the map's square; then in it, near the camera.
    bodied("far", {0.0f, 0.0f, 110.0f});
    bodied("near", {1.0f, 0.0f, 6.0f});
    bodied("shadeless", {-1.0f, 0.0f, 6.0f})->castShadows = false;
    Shape("crate", MeshKind::Box, {2.0f, 0.5f, 8.0f});
    Shape("far crate", MeshKind::Box, {0.0f, 0.5f, 110.0f});
    // A long wall whose middle is outside the square but whose end reaches in.
    Shape("wall", MeshKind::Box, {0.0f, 1.0f, 60.0f})->shapeScale = {1.0f, 2.0f, 80.0f};
    collector.SetSunShadows(true);
    Collect();
    ASSERT_TRUE(lists.view.sunShadow);
    std::vector<float> casters;
    for (const auto& list : lists.casters) {
        for (const DrawInstance& i : list) casters.push_back(Where(i).z);
    }
    std::sort(casters.begin(), casters.end());
    EXPECT_EQ(casters, (std::vector<float>{8.0f, 60.0f})) << "the crate and the wall, not the far crate";
    EXPECT_EQ(Opaque(MeshKind::Box), 3u) << "all three are drawn in the view";
    ASSERT_EQ(lists.skinned.size(), 3u);
    ASSERT_EQ(lists.sunBodies, 1u);
    EXPECT_FLOAT_EQ(lists.skinned[0].instance.model[12], 1.0f) << "the near body that casts first";
    EXPECT_EQ(lists.skinned[0].shadowMesh, lists.skinned[0].mesh) << "a body with no shadow mesh casts the one drawn";

    collector.SetSunShadows(false);
    Collect();
    EXPECT_EQ(lists.sunBodies, 0u);
}

// Before its motion has posed it once, a body is not drawn (it has no bones).
TEST_F(SceneCollectorTest, ABodyWithNoBonesYetIsDrawnFromItsParts) {
    GameObject* root = Model({0.0f, 0.0f, 5.0f});
    auto* skin = root->GetComponent<SkinnedMeshRenderer>();
    skin->body = std::make_shared<SkinnedBody>();
    Collect();
    EXPECT_TRUE(lists.skinned.empty());
    EXPECT_EQ(AllOpaque(), 3u);
}

PointLight* Lamp(Scene& scene, Vector3 at, float range = 6.0f) {
    GameObject* object = scene.CreateObject("Lamp");
    object->position(at);
    auto* light = object->AddComponent<PointLight>();
    light->range = range;
    return light;
}

// Only a light that runs, shines and reaches into the view is lit with,
// with its place, reach and colour times intensity.
TEST_F(SceneCollectorTest, OnlyShiningPointLightsThatReachIntoTheViewAreListed) {
    struct Case {
        const char* what;
        std::function<void(PointLight&)> set;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"running in front", [](PointLight&) {}, true},
        {"disabled", [](PointLight& l) { l.SetEnabled(false); }, false},
        {"object inactive", [](PointLight& l) { l.gameObject()->SetActive(false); }, false},
        {"no intensity", [](PointLight& l) { l.intensity = 0.0f; }, false},
        {"no reach", [](PointLight& l) { l.range = 0.0f; }, false},
        {"behind the camera", [](PointLight& l) { l.gameObject()->position({0.0f, 2.0f, -30.0f}); }, false},
        {"far down the road, in the haze", [](PointLight& l) { l.gameObject()->position({0.0f, 4.0f, 40.0f}); }, false},
        {"behind, reaching past the camera", [](PointLight& l) {
             l.gameObject()->position({0.0f, 2.0f, -14.0f});
             l.range = 6.0f;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointLight* light = Lamp(scene, {1.0f, 4.0f, 10.0f});
        light->color = {1.0f, 0.5f, 0.25f, 1.0f};
        light->intensity = 2.0f;
        c.set(*light);
        Collect();
        ASSERT_EQ(lists.view.pointLightCount, c.listed ? 1 : 0);
        if (c.listed) {
            const DrawPointLight& out = lists.view.pointLights[0];
            const Vector3 at = light->gameObject()->position();
            EXPECT_FLOAT_EQ(out.place[0], at.x);
            EXPECT_FLOAT_EQ(out.place[1], at.y);
            EXPECT_FLOAT_EQ(out.place[2], at.z);
            EXPECT_FLOAT_EQ(out.place[3], light->range);
            EXPECT_FLOAT_EQ(out.color[0], 2.0f);
            EXPECT_FLOAT_EQ(out.color[1], 1.0f);
            EXPECT_FLOAT_EQ(out.color[2], 0.5f);
        }
        scene.Destroy(light->gameObject());
        scene.Tick(0.0f);
    }
}

// More lights than the programs take: those whose reach comes nearest the
// camera, nearest first, whatever order they started in.
TEST_F(SceneCollectorTest, OfManyPointLightsTheNearestAreKeptNearestFirst) {
    // Twelve lamps down the road, 2 m apart, started far to near.
    for (int i = 11; i >= 0; --i) Lamp(scene, {0.0f, 4.0f, 2.0f * static_cast<float>(i)});
    // A small lamp close by whose reach ends farther than the big ones' at 0, 2 and 4 m.
    Lamp(scene, {0.0f, 2.0f, -1.0f}, 0.5f);
    Collect();
    ASSERT_EQ(lists.view.pointLightCount, kMostPointLights);
    std::vector<float> zs;
    for (int i = 0; i < kMostPointLights; ++i) zs.push_back(lists.view.pointLights[i].place[2]);
    const std::vector<float> nearest = {0.0f, 2.0f, 4.0f, -1.0f, 6.0f, 8.0f, 10.0f, 12.0f};
    EXPECT_EQ(zs, nearest);
}

// A wall's foot shade is no shape but a soft blob of its footprint, on both
// kinds of graphics.
TEST_F(SceneCollectorTest, AGroundShadeIsABlobOfItsFootprintAndNoShape) {
    for (bool sun : {false, true}) {
        SCOPED_TRACE(sun ? "sun's shadow map" : "blobs");
        collector.SetSunShadows(sun);
        MeshRenderer* foot = Shape("foot", MeshKind::Plane, {3.0f, 0.0f, 12.0f});
        foot->shapeScale = {1.6f, 0.0f, 6.0f};
        foot->castShadows = false;
        foot->sharedMaterial = Material::Create("foot", "GroundShade");
        foot->sharedMaterial->color({0.0f, 0.0f, 0.0f, 0.5f});
        Collect();
        EXPECT_EQ(AllOpaque(), 0u);
        EXPECT_TRUE(lists.transparent.empty());
        ASSERT_EQ(lists.roundBlobs.size(), 1u);
        EXPECT_TRUE(lists.blobs.empty());
        const Blob& blob = lists.roundBlobs[0];
        EXPECT_FLOAT_EQ(blob.centre[0], 3.0f);
        EXPECT_FLOAT_EQ(blob.centre[2], 12.0f);
        EXPECT_FLOAT_EQ(blob.centre[3], 0.5f);
        EXPECT_FLOAT_EQ(std::hypot(blob.axes[0], blob.axes[1]), 0.8f);
        EXPECT_FLOAT_EQ(std::hypot(blob.axes[2], blob.axes[3]), 3.0f);
        scene.Destroy(foot->gameObject());
        scene.Tick(0.0f);
    }
}

}  // namespace
}  // namespace zp
