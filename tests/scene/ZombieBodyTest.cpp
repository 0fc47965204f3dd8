#include "scene/ZombieBody.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Skeleton.h"
#include "scene/ZombieBodyLooks.h"
#include "scene/ZombieClips.h"
#include "scene/ZombieSkeleton.h"

namespace zp {
namespace {

// Edges used by other than two triangles: a hole or a fin in the surface.
int OpenEdges(const SkinnedMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            std::uint32_t a = mesh.indices[i + static_cast<std::size_t>(k)];
            std::uint32_t b = mesh.indices[i + static_cast<std::size_t>((k + 1) % 3)];
            uses[{std::min(a, b), std::max(a, b)}]++;
        }
    }
    return static_cast<int>(std::count_if(uses.begin(), uses.end(), [](const auto& u) { return u.second != 2; }));
}

int BonesUsed(const SkinnedMesh& mesh, std::size_t vertex) {
    return static_cast<int>(std::count_if(mesh.weights[vertex].begin(), mesh.weights[vertex].end(),
                                          [](float w) { return w > 0; }));
}

float ColourDistance(const SkinnedMesh& a, const SkinnedMesh& b) {
    if (a.colors.size() != b.colors.size()) return 1e9f;
    float sum = 0;
    for (std::size_t i = 0; i < a.colors.size(); ++i) {
        sum += std::fabs(a.colors[i].r - b.colors[i].r) + std::fabs(a.colors[i].g - b.colors[i].g) +
               std::fabs(a.colors[i].b - b.colors[i].b);
    }
    return sum / static_cast<float>(a.colors.size());
}

TEST(ZombieBodyTest, EveryKindAndCopyIsASoundClosedSkinnedSurface) {
    for (int model = 1; model <= 19; ++model) {
        for (std::uint32_t seed : {1u, 77u, 4096u}) {
            const SkinnedMesh mesh = BuildZombieBody(VaryBodyLook(KindBodyLook(model), model, seed));
            SCOPED_TRACE(testing::Message() << "model " << model << " seed " << seed);
            EXPECT_EQ(SkinnedMeshFault(mesh, kZombieBones), "");
            EXPECT_EQ(OpenEdges(mesh), 0);
            for (std::size_t v = 0; v < mesh.vertexCount(); ++v) ASSERT_LE(BonesUsed(mesh, v), 4);
            EXPECT_GT(mesh.triangleCount(), 500u);
        }
    }
}

TEST(ZombieBodyTest, StandsOnTheGroundAsTallAsItsLookSays) {
    for (float height : {0.9f, 1.0f, 1.15f}) {
        BodyLook look = KindBodyLook(1);
        look.height = height;
        look.headwear = BodyLook::Headwear::None;
        const SkinnedMesh mesh = BuildZombieBody(look);
        EXPECT_NEAR(mesh.boundsMin.y, 0.0f, 0.03f);
        EXPECT_NEAR(mesh.boundsMax.y, 1.9f * height, 0.06f);
        EXPECT_LT(mesh.boundsMax.x - mesh.boundsMin.x, 0.75f);
    }
}

// Each vertex goes with its bones: a body posed with the arms raised moves
// the hands up past the head and leaves the feet where they are.
TEST(ZombieBodyTest, SkinWeightsFollowTheLimbs) {
    const BodyLook look = KindBodyLook(1);
    const SkinnedMesh mesh = BuildZombieBody(look);
    const Skeleton skeleton = ZombieSkeleton(look.height, look.build);
    SkeletonPose pose;
    pose.Reset(skeleton.size());
    pose.turns[kUpperArmL] = pose.turns[kUpperArmR] = Quaternion::AngleAxis(-180, Vector3::Right());
    std::vector<BoneTransform> t;
    SkinningTransforms(skeleton, pose, t);
    float highest = 0, lowestFoot = 9;
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        Vector3 p;
        for (int k = 0; k < 4; ++k) {
            p += t[mesh.bones[v][static_cast<std::size_t>(k)]].Apply(mesh.positions[v]) * mesh.weights[v][static_cast<std::size_t>(k)];
        }
        highest = std::max(highest, p.y);
        if (mesh.positions[v].y < 0.05f) lowestFoot = std::min(lowestFoot, p.y);
    }
    EXPECT_GT(highest, 2.0f);  // above the head
    EXPECT_NEAR(lowestFoot, mesh.boundsMin.y, 1e-4f);
}

TEST(ZombieBodyTest, CopiesDifferAndTheSameSeedGivesTheSameBody) {
    const BodyLook kind = KindBodyLook(1);
    const SkinnedMesh a = BuildZombieBody(VaryBodyLook(kind, 1, 5));
    const SkinnedMesh again = BuildZombieBody(VaryBodyLook(kind, 1, 5));
    EXPECT_EQ(a.positions, again.positions);
    EXPECT_EQ(a.colors, again.colors);
    int differing = 0;
    for (std::uint32_t seed = 6; seed < 16; ++seed) {
        const SkinnedMesh b = BuildZombieBody(VaryBodyLook(kind, 1, seed));
        if (b.boundsMax.y != a.boundsMax.y && ColourDistance(a, b) > 0.02f) ++differing;
    }
    EXPECT_GE(differing, 9);
}

// The parameters each change the body: a taller, wider, bellied one, other
// clothes, more tears and wounds.
TEST(ZombieBodyTest, EachParameterChangesTheBody) {
    const BodyLook base = KindBodyLook(1);
    const SkinnedMesh plain = BuildZombieBody(base);
    struct Case {
        const char* name;
        void (*change)(BodyLook&);
        bool shape;  // moves vertices; else only colours
    };
    const Case cases[] = {
        {"height", [](BodyLook& l) { l.height = 1.1f; }, true},
        {"build", [](BodyLook& l) { l.build = 1.3f; }, true},
        {"belly", [](BodyLook& l) { l.belly = 1.0f; }, true},
        {"shirt colour", [](BodyLook& l) { l.shirt = {0.9f, 0.1f, 0.1f}; }, false},
        {"sleeves", [](BodyLook& l) { l.sleeves = BodyLook::Sleeves::Long; }, false},
        {"shorts", [](BodyLook& l) { l.legs = BodyLook::Legs::Shorts; }, false},
        {"tears", [](BodyLook& l) { l.tear = 0.9f; }, false},
        {"wounds", [](BodyLook& l) { l.wounds = 4; }, false},
        {"skin", [](BodyLook& l) { l.skin = {0.6f, 0.6f, 0.6f}; }, false},
    };
    for (const Case& c : cases) {
        BodyLook look = base;
        c.change(look);
        const SkinnedMesh changed = BuildZombieBody(look);
        if (c.shape) {
            EXPECT_NE(changed.positions, plain.positions) << c.name;
        } else {
            EXPECT_GT(ColourDistance(changed, plain), 0.001f) << c.name;
        }
    }
}

// The special kinds are told apart at a glance: by what they wear (more of
// a mesh above the head or on the back) or by their colours.
TEST(ZombieBodyTest, KindsLookDifferent) {
    std::vector<SkinnedMesh> kinds;
    for (int model = 1; model <= 19; ++model) kinds.push_back(BuildZombieBody(KindBodyLook(model)));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            const bool otherShape = kinds[i].vertexCount() != kinds[j].vertexCount() ||
                                    kinds[i].positions != kinds[j].positions;
            EXPECT_TRUE(otherShape || ColourDistance(kinds[i], kinds[j]) > 0.05f)
                << "models " << i + 1 << " and " << j + 1;
        }
    }
    // The horned one reaches above an ordinary head; the tank sticks out behind.
    EXPECT_GT(kinds[2].boundsMax.y, kinds[0].boundsMax.y + 0.15f);
    EXPECT_LT(kinds[10].boundsMin.z, kinds[0].boundsMin.z - 0.1f);
}

TEST(ZombieBodyTest, FewerSidesForFarBodiesStillSound) {
    const BodyLook look = KindBodyLook(9);
    const SkinnedMesh near = BuildZombieBody(look), far = BuildZombieBody(look, kFarBodyDetail);
    EXPECT_EQ(SkinnedMeshFault(far, kZombieBones), "");
    EXPECT_EQ(OpenEdges(far), 0);
    EXPECT_LT(far.triangleCount() * 3, near.triangleCount());
}

// The shade in the sun's map is cast by a coarser body still: sound, closed
// (the depth pass draws only the faces turned from the sun) and as tall and
// as wide as the far one, for the plain kinds and those that wear something.
TEST(ZombieBodyTest, TheBodyCastingTheSunsShadeIsCoarserClosedAndAsLarge) {
    for (int model : {1, 3, 9, 11}) {
        const BodyLook look = KindBodyLook(model);
        const SkinnedMesh far = BuildZombieBody(look, kFarBodyDetail);
        const SkinnedMesh shade = BuildZombieBody(look, kShadowBodyDetail);
        EXPECT_EQ(SkinnedMeshFault(shade, kZombieBones), "") << "model " << model;
        EXPECT_EQ(OpenEdges(shade), 0) << "model " << model;
        EXPECT_LT(shade.triangleCount() * 4, far.triangleCount() * 3) << "model " << model;
        EXPECT_NEAR(shade.boundsMax.y, far.boundsMax.y, 0.05f) << "model " << model;
        EXPECT_NEAR(shade.boundsMax.x - shade.boundsMin.x, far.boundsMax.x - far.boundsMin.x, 0.08f)
            << "model " << model;
    }
}

}  // namespace
}  // namespace zp
