/*
 * Checks mesh finishing and validation, and the building of a texture's mip chain. Triangle()
 * supplies a finished mesh that passes SkinnedMeshFault, and the fault cases spoil one copy of it
 * at a time and look for a piece of the returned message. The texture test fills level 0 with a
 * checkerboard, builds the smaller levels from it and checks sizes, averages and wrapping.
 */
#include "platform/render/SkinnedMesh.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace zp {
namespace {

// One triangle bound to bone 0, sound.
SkinnedMesh Triangle() {
    SkinnedMesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.uvs.assign(3, {});
    m.colors.assign(3, Color::White());
    m.bones.assign(3, {0, 0, 0, 0});
    m.weights.assign(3, {1, 0, 0, 0});
    m.indices = {0, 1, 2};
    m.Finish();
    return m;
}

TEST(SkinnedMeshTest, FinishMakesUnitNormalsFacingTheWindingAndTheBounds) {
    const SkinnedMesh m = Triangle();
    EXPECT_EQ(SkinnedMeshFault(m, 1), "");
    // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1), so indices 0, 1, 2 give a
    // normal along +z.
    EXPECT_NEAR(m.normals[0].z, 1.0f, 1e-6f);
    EXPECT_EQ(m.boundsMax, (Vector3{1, 1, 0}));
}

TEST(SkinnedMeshTest, EachFaultIsNamed) {
    struct Case {
        const char* name;
        std::function<void(SkinnedMesh&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"short colours", [](SkinnedMesh& m) { m.colors.pop_back(); }, "different lengths"},
        {"index past the end", [](SkinnedMesh& m) { m.indices[2] = 3; }, "past the 3 vertices"},
        {"half a triangle", [](SkinnedMesh& m) { m.indices.push_back(0); }, "not whole triangles"},
        {"vertex twice", [](SkinnedMesh& m) { m.indices[2] = 1; }, "uses a vertex twice"},
        {"long normal", [](SkinnedMesh& m) { m.normals[1] = {0, 0, 2}; }, "normal 1"},
        {"weights short of one", [](SkinnedMesh& m) { m.weights[2] = {0.5f, 0.3f, 0, 0}; }, "sum to 0.8"},
        {"negative weight", [](SkinnedMesh& m) { m.weights[0] = {1.5f, -0.5f, 0, 0}; }, "below 0"},
        {"bone out of range", [](SkinnedMesh& m) { m.bones[1] = {0, 4, 0, 0}, m.weights[1] = {0.5f, 0.5f, 0, 0}; },
         "bone 4 of 1"},
    };
    for (const Case& c : cases) {
        SkinnedMesh m = Triangle();
        // Spoils the mesh after Finish has run, so the damage reaches the check as it is. A fresh
        // triangle per case keeps one case from hiding another.
        c.spoil(m);
        EXPECT_NE(SkinnedMeshFault(m, 1).find(c.says), std::string::npos) << c.name << ": " << SkinnedMeshFault(m, 1);
    }
}

TEST(TextureTest, MipChainHalvesDownToOnePixelAndAveragesFourAtATime) {
    Texture t = BlankTexture("Checks", 16, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) t.levels[0].Set(x, y, (x + y) % 2 ? Color::White() : Color{0, 0, 0, 1});
    }
    BuildMips(t);
    const int widths[] = {16, 8, 4, 2, 1};
    // Height reaches 1 first and stays there while width goes on halving.
    const int heights[] = {4, 2, 1, 1, 1};
    ASSERT_EQ(t.levels.size(), 5u);
    for (std::size_t i = 0; i < t.levels.size(); ++i) {
        EXPECT_EQ(t.levels[i].width, widths[i]);
        EXPECT_EQ(t.levels[i].height, heights[i]);
        EXPECT_EQ(t.levels[i].rgba.size(), static_cast<std::size_t>(widths[i] * heights[i] * 4));
    }
    // Pixel (3, 1) covers x 6 to 7 and y 2 to 3 of level 0, with coordinate sums 8, 9, 9 and 10.
    EXPECT_NEAR(t.levels[1].At(3, 1).r, 0.5f, 0.01f);  // two white, two black
    EXPECT_NEAR(t.levels[4].At(0, 0).a, 1.0f, 1e-6f);
    EXPECT_EQ(t.levels[0].At(-1, 4).r, t.levels[0].At(15, 0).r);  // wraps
}

}  // namespace
}  // namespace zp
