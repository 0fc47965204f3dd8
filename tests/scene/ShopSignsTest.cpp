/*
 * Checks where shop signs are placed, first as plain geometry and then in a built scene. The first
 * test feeds two hand-made layouts and four seeds to PlaceShopSigns, matches every returned sign
 * to its house front through FrontOf, and measures it against that front, the wall face and the
 * lamps. The second builds the whole battlefield and looks for the sign objects and their material
 * under the environments.
 */
#include "scene/ShopSigns.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Battlefield.h"
#include "scene/SurfaceTextures.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Distance of the wall faces from the road's middle, where x is 0; the same value serves both
// sides.
constexpr float kFace = 10.5f;

// Twelve fronts as the street lays them out, or six tall ones far apart.
struct Layout {
    const char* name;
    std::vector<HouseFront> fronts;
    // Positions on the ground: x is across the road, and y holds the z along it.
    std::vector<Vector2> lamps;
};

std::vector<Layout> Layouts() {
    Layout street{"street", {}, {}};
    for (float side : {-1.0f, 1.0f}) {
        // The heights run 3, 6, 5, 4, 3, 6 along each side: for i = 2, 14 % 4 = 2 gives 5.
        for (int i = 0; i < 6; ++i) street.fronts.push_back({side, 4.0f + 10.0f * static_cast<float>(i), 8.5f, 3.0f + static_cast<float>((i * 7) % 4)});
    }
    for (int i = 0; i < 4; ++i) street.lamps.push_back({(i % 2 == 0 ? -10.2f : 10.2f), 7.0f + 11.0f * static_cast<float>(i)});
    Layout tall{"tall", {}, {}};
    for (int i = 0; i < 6; ++i) tall.fronts.push_back({i % 2 ? 1.0f : -1.0f, 20.0f * static_cast<float>(i), 12.0f, 8.0f});
    // Each lamp stands on its front's own side, one unit past the front's middle, so a blade hung
    // at the middle would fail the lamp check.
    for (int i = 0; i < 6; ++i) tall.lamps.push_back({(i % 2 ? 10.2f : -10.2f), 20.0f * static_cast<float>(i) + 1.0f});
    return {street, tall};
}

const HouseFront* FrontOf(const SignPlace& sign, const std::vector<HouseFront>& fronts) {
    for (const HouseFront& f : fronts) {
        // The product is positive only when sign and front share a side. A front at z 4 and 8.5
        // long takes centres between -0.25 and 8.25. Fronts on one side never overlap in these
        // layouts, so the first match is the only one.
        if (f.side * sign.centre.x > 0 && std::fabs(sign.centre.z - f.z) < f.length * 0.5f) return &f;
    }
    return nullptr;
}

// Boards lie flat on a front within its ends and below its roof; blades
// stand out from the wall above head height and clear of the lamp posts;
// some houses are shops, not all; the same street gets the same signs.
TEST(ShopSigns, HangOnTheFrontsClearOfHeadsAndLampsTheSameEveryTime) {
    for (const Layout& layout : Layouts()) {
        for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
            const auto signs = PlaceShopSigns(layout.fronts, kFace, layout.lamps, seed);
            SCOPED_TRACE(std::string(layout.name) + " seed " + std::to_string(seed));
            EXPECT_GE(signs.size(), 2u);
            // Fewer signs than fronts means at least one house stays bare.
            EXPECT_LT(signs.size(), layout.fronts.size());
            for (const SignPlace& sign : signs) {
                const HouseFront* front = FrontOf(sign, layout.fronts);
                // Stops the test here, as the checks below read through the pointer.
                ASSERT_NE(front, nullptr) << "a sign on no front at z " << sign.centre.z;
                const float nearZ = sign.centre.z - sign.size.z * 0.5f, farZ = sign.centre.z + sign.size.z * 0.5f;
                EXPECT_GE(nearZ, front->z - front->length * 0.5f);
                EXPECT_LE(farZ, front->z + front->length * 0.5f);
                EXPECT_LE(sign.centre.y + sign.size.y * 0.5f, front->height);
                // The sign's edge nearest the wall, measured from the road's middle, so one
                // formula does for both sides.
                const float wallSide = std::fabs(sign.centre.x) + sign.size.x * 0.5f;
                if (!sign.blade) {
                    EXPECT_NEAR(wallSide, kFace, 1e-4f) << "a board off its wall";
                    EXPECT_GT(sign.size.z, 5.0f * sign.size.y);  // long along the front
                    continue;
                }
                EXPECT_LT(kFace - wallSide, 0.3f) << "a blade far from its wall";
                EXPECT_GT(sign.centre.y - sign.size.y * 0.5f, 2.1f) << "a blade at head height";
                for (const Vector2 lamp : layout.lamps) {
                    // A lamp across the road cannot touch this sign.
                    if (lamp.x * sign.centre.x < 0) continue;
                    EXPECT_GE(std::fabs(lamp.y - sign.centre.z), 0.7f) << "a blade through a lamp post";
                }
            }
            const auto again = PlaceShopSigns(layout.fronts, kFace, layout.lamps, seed);
            // The loop below indexes both lists by the same i, so unequal lengths must end the
            // test first.
            ASSERT_EQ(again.size(), signs.size());
            for (std::size_t i = 0; i < signs.size(); ++i) {
                EXPECT_EQ(again[i].centre, signs[i].centre);
                EXPECT_EQ(again[i].palette, signs[i].palette);
            }
        }
    }
}

// The street hangs its signs, with the painted shop sign fitted to each
// board; the park and the wasteland have no shops.
TEST(ShopSigns, OnlyTheStreetHasThemEachBoardPaintedAsASign) {
    testing::FreshRun run;
    Scene scene;
    BattlefieldParts parts;
    scene.Build([&] { parts = BuildBattlefield(scene); });
    // Guards the fixed indices below; the street is environment 0.
    ASSERT_EQ(parts.environments.size(), 3u);
    GameObject* street = parts.environments[0]->Find("ShopSigns");
    ASSERT_NE(street, nullptr);
    int boards = 0;
    for (std::size_t i = 0; i < street->childCount(); ++i) {
        const GameObject* child = street->GetChild(i);
        // Other children under the same parent are not counted as boards.
        if (child->name != "Sign") continue;
        ++boards;
        const Material* look = child->GetComponent<MeshRenderer>()->sharedMaterial.get();
        EXPECT_EQ(look->shader, "Surface");
        EXPECT_EQ(look->GetFloat("_Surface"), static_cast<float>(Surface::ShopSign));
        EXPECT_EQ(look->GetFloat("_Mode"), 2.0f);
    }
    EXPECT_GE(boards, 4);
    EXPECT_EQ(parts.environments[1]->Find("ShopSigns"), nullptr);
    EXPECT_EQ(parts.environments[2]->Find("ShopSigns"), nullptr);
}

}  // namespace
}  // namespace zp
