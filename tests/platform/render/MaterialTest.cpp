/*
 * Checks how renderers choose a material, how materials store their properties, how generated
 * meshes are built, and which way a light shines. Material tests work on lone objects, while the
 * renderer tests share a small parent-child hierarchy in which an override set high up is looked
 * for from below. The mesh tests run once per row of an expectation table, so buffers, bounds,
 * winding and surface are checked for each listed kind. Tessellation counts and the caching of
 * primitives are checked separately by their own test.
 */
#include "platform/render/Material.h"

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace zp {
namespace {

// Materials

TEST(MaterialTest, ChangeOfASharedMaterialShowsThroughEveryHolder) {
    Scene scene;
    auto fire = Material::Create("fire", "Transparent");
    MeshRenderer* renderers[2];
    for (auto*& r : renderers) {
        r = scene.CreateObject("zombie")->AddComponent<MeshRenderer>();
        r->material = fire;
    }
    fire->color({0, 0, 0, 0.4f});
    // Both renderers were given the material before its colour changed, so this passes only if
    // they hold the same object and not a snapshot taken on assignment.
    for (auto* r : renderers) EXPECT_EQ(r->ResolvedMaterial()->color(), (Color{0, 0, 0, 0.4f}));
    renderers[0]->material = nullptr;  // cleared: back to the ordinary look
    EXPECT_EQ(renderers[0]->ResolvedMaterial(), nullptr);
    EXPECT_EQ(renderers[1]->ResolvedMaterial(), fire.get());
}

TEST(MaterialTest, PropertiesRoundTrip) {
    Material mask("GuideMask", "GuideMask");
    mask.SetVector("_Center", {120.5f, -40, 0, 1});
    mask.SetFloat("_Slider", 300);
    mask.SetColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(mask.GetVector("_Center"), (Vector4{120.5f, -40, 0, 1}));
    EXPECT_EQ(mask.GetFloat("_Slider"), 300.0f);
    EXPECT_EQ(mask.GetColor("_Tint"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    mask.SetFloat("_Slider", 150);  // overwritten in place
    EXPECT_EQ(mask.GetFloat("_Slider"), 150.0f);
    // The four are _Color, present from construction, plus _Center, _Slider and _Tint. Setting
    // _Slider twice must not add a fifth.
    EXPECT_EQ(mask.properties().size(), 4u);  // with the main colour
}

// A getter returns the caller's fallback, or a built-in default when none is passed: zero for
// floats and vectors, white for colours.
TEST(MaterialTest, MissingPropertyGivesTheDefault) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Slider"));
    EXPECT_EQ(m.GetFloat("_Slider"), 0.0f);
    EXPECT_EQ(m.GetFloat("_Slider", 7.0f), 7.0f);
    EXPECT_EQ(m.GetVector("_Center"), Vector4{});
    EXPECT_EQ(m.GetColor("_Tint"), Color::White());
    EXPECT_FALSE(m.HasProperty("_Slider"));  // reading does not create
    // A name holds one kind: asking for another kind is asking for a missing one.
    m.SetFloat("_Slider", 2.0f);
    EXPECT_EQ(m.GetVector("_Slider", {9, 9, 9, 9}), (Vector4{9, 9, 9, 9}));
    // The vector replaces the float held under the same name, so the later float read falls back
    // to -1 while HasProperty stays true.
    m.SetVector("_Slider", {1, 2, 3, 4});
    EXPECT_EQ(m.GetFloat("_Slider", -1.0f), -1.0f);
    EXPECT_TRUE(m.HasProperty("_Slider"));
}

TEST(MaterialTest, MainColourIsTheColorPropertyAndStartsWhite) {
    Material m("frozen");
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_TRUE(m.HasProperty("_Color"));
    m.SetColor("_Color", {0.5f, 0.8f, 1, 1});
    EXPECT_EQ(m.color(), (Color{0.5f, 0.8f, 1, 1}));
}

TEST(MaterialTest, RenderQueueFollowsTheShaderKind) {
    // Queue and transparency are separate expectations: GuideMask draws in the overlay queue yet
    // still counts as transparent. "Unlit" and "Unlit/Transparent" differ, so a check on the start
    // of the name alone would not do.
    const std::tuple<const char*, int, bool> cases[] = {
        {"Standard", Material::kOpaqueQueue, false},
        {"Unlit", Material::kOpaqueQueue, false},
        {"Transparent", Material::kTransparentQueue, true},
        {"Unlit/Transparent", Material::kTransparentQueue, true},
        {"GuideMask", Material::kOverlayQueue, true},
    };
    for (const auto& [shader, queue, transparent] : cases) {
        Material m("m", shader);
        EXPECT_EQ(m.renderQueue, queue) << shader;
        EXPECT_EQ(m.IsTransparent(), transparent) << shader;
    }
}

TEST(MaterialTest, CopyIsIndependent) {
    auto shared = Material::Create("defense");
    // Dereferencing makes a new Material from the old one's values. Copying the shared_ptr instead
    // would keep one object, and the red would show in both.
    auto own = std::make_shared<Material>(*shared);
    own->color(Color::Red());
    EXPECT_EQ(shared->color(), Color::White());
}

// Mesh renderers

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() {
        GameObject* model = scene.CreateObject("Zombie1")->CreateChild("Model");
        skin = model->AddComponent<SkinnedMeshRenderer>();
        head = model->CreateChild("Head")->AddComponent<MeshRenderer>();
        head->mesh = MeshKind::Sphere;
        head->sharedMaterial = skinLook;
        eye = head->gameObject()->CreateChild("Eye")->AddComponent<MeshRenderer>();
        eye->sharedMaterial = eyeLook;
    }

    Scene scene;
    std::shared_ptr<Material> skinLook = Material::Create("skin");
    std::shared_ptr<Material> eyeLook = Material::Create("eye", "Unlit");
    std::shared_ptr<Material> frozen = Material::Create("frozen", "Transparent");
    SkinnedMeshRenderer* skin = nullptr;
    MeshRenderer* head = nullptr;
    MeshRenderer* eye = nullptr;
};

// An override is found by searching from the renderer up through its ancestors, and sharedMaterial
// is used only when none turns up. For the eye that means Eye, Head, then Model, so one assignment
// on Model covers both parts and clearing it brings back two different looks.
TEST_F(MeshRendererTest, StatusLookOnTheModelReachesEveryPartUntilCleared) {
    EXPECT_EQ(head->ResolvedMaterial(), skinLook.get());
    skin->material = frozen;
    EXPECT_EQ(head->ResolvedMaterial(), frozen.get());
    EXPECT_EQ(eye->ResolvedMaterial(), frozen.get());
    EXPECT_EQ(eye->ActiveOverride(), frozen.get());
    skin->material = nullptr;
    EXPECT_EQ(head->ResolvedMaterial(), skinLook.get());
    EXPECT_EQ(eye->ResolvedMaterial(), eyeLook.get());
    EXPECT_EQ(eye->ActiveOverride(), nullptr);
}

TEST_F(MeshRendererTest, OwnOverrideWinsAndOptingOutStopsInheritance) {
    skin->material = frozen;
    auto glow = Material::Create("glow", "Unlit");
    head->material = glow;
    EXPECT_EQ(eye->ResolvedMaterial(), glow.get());  // the nearest override
    head->material = nullptr;
    // The override on Model is still set here. With inheritOverride off, the upward search ends at
    // the head, both for the head itself and for the eye, whose search has to pass through it.
    head->inheritOverride = false;  // the head keeps its look and shields what is below
    EXPECT_EQ(head->ResolvedMaterial(), skinLook.get());
    EXPECT_EQ(eye->ResolvedMaterial(), eyeLook.get());
}

TEST_F(MeshRendererTest, HidingTheModelObjectHidesEveryPart) {
    EXPECT_FALSE(skin->IsVisible());  // the skinned renderer draws nothing itself
    EXPECT_TRUE(head->IsVisible());
    // Visibility depends on the object being active along the whole parent chain, so the parts
    // need no change of their own.
    skin->gameObject()->SetActive(false);  // cloaking
    EXPECT_FALSE(head->IsVisible());
    EXPECT_FALSE(eye->IsVisible());
}

TEST_F(MeshRendererTest, ShapeMatrixPlacesTheShapeOnItsObject) {
    GameObject* object = head->gameObject();
    object->localPosition({0, 1.6f, 0});
    object->localScale({2, 2, 2});
    head->shapeOffset = {0, 0.5f, 0};
    head->shapeRotation = Quaternion::Euler({0, 90, 0});
    head->shapeScale = {1, 3, 1};
    const auto m = head->ShapeMatrix();
    // Multiplies a column-major 4×4 matrix by a point with w = 1: elements 12 to 14 are the
    // translation, and each group of four is one column.
    auto apply = [&m](Vector3 v) {
        return Vector3{m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                       m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
    };
    auto expectNear = [](Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    // The shape's own frame, then the object's: centre, a point on the shape's
    // local z (turned to x), and one on its local y (stretched by 3, then 2).
    expectNear(apply({0, 0, 0}), object->TransformPoint(head->shapeOffset));
    expectNear(apply({0, 0, 0}), head->ShapeWorldPosition());
    expectNear(apply({0, 0, 1}), object->TransformPoint(head->shapeOffset + Vector3{1, 0, 0}));
    expectNear(apply({0, 1, 0}), object->TransformPoint(head->shapeOffset + Vector3{0, 3, 0}));
    EXPECT_EQ(m[15], 1.0f);
    // Per axis, the object's scale times the shape's: 2 × 1, 2 × 3, 2 × 1. The quarter turn about
    // y does not disturb it, as x and z are equal.
    EXPECT_EQ(head->ShapeWorldScale(), (Vector3{2, 6, 2}));
}

// Meshes

struct MeshExpectation {
    MeshKind kind;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

// Sizes at unit scale, centred on the origin. Capsule and cylinder are 2 high and 1 wide; the
// plane is flat in y and the quad flat in z, so those axes have equal minimum and maximum.
const MeshExpectation kMeshExpectations[] = {
    {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    {MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MeshTest : public ::testing::TestWithParam<MeshExpectation> {};

TEST_P(MeshTest, BuffersAgreeAndEveryIndexIsAVertex) {
    const Mesh& mesh = Mesh::Primitive(GetParam().kind);
    EXPECT_EQ(mesh.kind, GetParam().kind);
    // Fatal on purpose: with no vertices the loops below would have nothing to check and pass.
    ASSERT_GT(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.vertexCount());
    EXPECT_EQ(mesh.uvs.size(), mesh.vertexCount());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::set<std::uint32_t> used;
    for (std::uint32_t i : mesh.indices) {
        ASSERT_LT(i, mesh.vertexCount());
        used.insert(i);
    }
    // Since each index was just proved to be below the vertex count, equal sizes mean that no
    // vertex is left out of the triangles.
    EXPECT_EQ(used.size(), mesh.vertexCount()) << "vertices no triangle uses";
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
    for (const Vector2& uv : mesh.uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
}

TEST_P(MeshTest, BoundsMatchTheShapeSize) {
    const Mesh& mesh = Mesh::Primitive(GetParam().kind);
    ExpectNear(mesh.boundsMin, GetParam().boundsMin, 1e-5f);
    ExpectNear(mesh.boundsMax, GetParam().boundsMax, 1e-5f);
    for (const Vector3& p : mesh.positions) {
        // Compared without tolerance, unlike the nominal sizes above: bounds may differ from the
        // table by rounding but must still contain the heights of their own vertices.
        EXPECT_GE(p.y, mesh.boundsMin.y);
        EXPECT_LE(p.y, mesh.boundsMax.y);
    }
}

// Every triangle has area and faces the way its vertices' normals point:
// (b − a) × (c − a) is the outward side.
TEST_P(MeshTest, TrianglesFaceOutwards) {
    const Mesh& mesh = Mesh::Primitive(GetParam().kind);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.positions[mesh.indices[t]];
        const Vector3 b = mesh.positions[mesh.indices[t + 1]];
        const Vector3 c = mesh.positions[mesh.indices[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. A zero-area triangle has no
        // facing, so this must be settled before the dot product below means anything.
        ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
        // The sum is left unnormalised because only the sign of the dot product matters.
        const Vector3 normals =
            mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
        ASSERT_GT(Vector3::Dot(face, normals), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
}

// Round shapes: every vertex lies on the surface its kind describes.
TEST_P(MeshTest, RoundShapesLieOnTheirSurface) {
    const MeshKind kind = GetParam().kind;
    const Mesh& mesh = Mesh::Primitive(kind);
    for (const Vector3& p : mesh.positions) {
        const float radial = std::sqrt(p.x * p.x + p.z * p.z);
        switch (kind) {
            case MeshKind::Sphere: EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-5f); break;
            case MeshKind::Capsule: {
                // The nearest point on the capsule's inner segment, which runs from y = -0.5 to
                // 0.5. A tip at y = 1 is measured from 0.5, and a side vertex at y = 0.2 from its
                // own height; both distances must be 0.5.
                const float centreY = std::clamp(p.y, -0.5f, 0.5f);
                EXPECT_NEAR((p - Vector3{0, centreY, 0}).Magnitude(), 0.5f, 1e-5f);
                break;
            }
            case MeshKind::Cylinder:
                if (std::abs(std::abs(p.y) - 1.0f) > 1e-6f) ADD_FAILURE() << "cylinder vertex off its caps' heights";
                // An upper limit only, because the centre vertices of the caps have radius 0.
                EXPECT_LE(radial, 0.5f + 1e-5f);
                break;
            // The flat-sided kinds have no curved surface, so they pass through here unchecked.
            default: break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MeshPrimitives, MeshTest, ::testing::ValuesIn(kMeshExpectations),
                         [](const ::testing::TestParamInfo<MeshExpectation>& info) {
                             // GoogleTest uses this as the test name's suffix, so the names must
                             // be unique and made of letters, digits or underscores.
                             return std::string(MeshKindName(info.param.kind));
                         });

TEST(MeshGenerate, TessellationSetsTheCountsAndThePrimitiveIsCached) {
    struct Case {
        MeshKind kind;
        int segments;
        std::size_t vertices;
        std::size_t triangles;
    };
    // For the 8-segment sphere, the poles give 2 × 8 triangles and the two bands between its 3
    // rings give 2 × 16, which makes 48. The last row asks for 1 segment and gets 3: two poles of
    // 3 vertices and one ring of 4, its seam repeated.
    const Case cases[] = {
        {MeshKind::Box, 8, 24, 12},
        {MeshKind::Plane, 8, 4, 2},
        {MeshKind::Quad, 8, 4, 2},
        {MeshKind::Sphere, 8, 2 * 8 + 3 * 9, 2 * 8 * 3},  // poles of 8, 3 rings of 9 (seam repeated)
        {MeshKind::Cylinder, 8, 2 * 9 + 2 * 9, 8 * 4},    // side, two caps with a centre each
        {MeshKind::Capsule, 8, 2 * 8 + 4 * 9, 8 * 2 * 4},  // two halves of a pole and 2 rings; 5 bands
        {MeshKind::Sphere, 1, 2 * 3 + 4, 2 * 3},           // at least 3 segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MeshKindName(c.kind));
        const Mesh mesh = Mesh::Generate(c.kind, c.segments);
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
    }
    // Compares addresses, not contents: a second call must return the very same mesh.
    EXPECT_EQ(&Mesh::Primitive(MeshKind::Sphere), &Mesh::Primitive(MeshKind::Sphere));
    EXPECT_EQ(Mesh::Primitive(MeshKind::Sphere).vertexCount(), Mesh::Generate(MeshKind::Sphere).vertexCount());
}

// Lights

TEST(LightTest, ShinesAlongItsForwardAndTheFirstEnabledIsMain) {
    Scene scene;
    auto* sun = scene.CreateObject("Sun")->AddComponent<Light>();
    sun->gameObject()->localEulerAngles({90, 0, 0});  // straight down
    ExpectNear(sun->direction(), {0, -1, 0}, 1e-5f);
    EXPECT_EQ(Light::main, sun);
    sun->SetEnabled(false);
    // Disabling the only light must clear the static pointer, not leave it on a light that is off.
    EXPECT_EQ(Light::main, nullptr);
}

}  // namespace
}  // namespace zp
