// The battlefield's light as the window builds it: each environment's
// mood, its street lamps lit only where the mood has them (the dusk
// street), and the shade along the foot of every wall.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderList.h"
#include "scene/ArtSwitch.h"
#include "scene/Battlefield.h"
#include "scene/EnvironmentMood.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

class StreetLightTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDrawsBodies(true);
        scene.Build([this] { parts = BuildBattlefield(scene); });
        scene.Tick(0.02f);
    }
    void TearDown() override { SetDrawsBodies(false); }

    // Shows environment `index` alone, as the level switcher does.
    void Show(int index) {
        for (std::size_t i = 0; i < parts.environments.size(); ++i) {
            parts.environments[i]->SetActive(static_cast<int>(i) == index);
        }
        scene.Tick(0.02f);
    }

    std::size_t LitLamps() const {
        std::size_t lit = 0;
        for (const auto& entry : RenderList::Find(scene)->pointLights()) {
            lit += entry.component->Shines() && entry.component->gameObject()->name == "LampLight" ? 1 : 0;
        }
        return lit;
    }

    testing::FreshRun run;
    Scene scene;
    BattlefieldParts parts;
};

TEST_F(StreetLightTest, TheLampsShineOnlyInTheDuskStreet) {
    ASSERT_EQ(parts.environments.size(), 3u);
    struct Case {
        int environment;
        std::size_t lit;
    };
    // Back and forth: a mood shown again after another sets its own lamps again.
    for (const Case c : {Case{0, 4}, Case{1, 0}, Case{2, 0}, Case{0, 4}}) {
        SCOPED_TRACE(c.environment);
        Show(c.environment);
        EXPECT_EQ(MoodOf(c.environment).HasLamps(), c.lit > 0);
        EXPECT_EQ(LitLamps(), c.lit);
    }
    // Lit, each hangs over the road under its lamp's head, shining downwards.
    Show(0);
    for (const auto& entry : RenderList::Find(scene)->pointLights()) {
        const Vector3 at = entry.component->gameObject()->position();
        EXPECT_LT(std::abs(at.x), 9.0f) << "over the road";
        EXPECT_GT(at.y, 3.5f);
        EXPECT_GT(entry.component->downward, 0.5f);
    }
}

// Every wall of every environment has a shade along its foot on the road's side.
TEST_F(StreetLightTest, EveryWallHasAShadeAlongItsFoot) {
    for (std::size_t e = 0; e < parts.environments.size(); ++e) {
        SCOPED_TRACE(e);
        GameObject* root = parts.environments[e].Get();
        int walls = 0, feet = 0;
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            GameObject* child = root->GetChild(i);
            if (child->name == "SideL" || child->name == "SideR") ++walls;
            const MeshRenderer* shape = child->GetComponent<MeshRenderer>();
            if (child->name != "WallFoot" || !shape) continue;
            ++feet;
            EXPECT_EQ(shape->sharedMaterial->shader, "GroundShade");
            EXPECT_NEAR(std::abs(child->position().x), kSideWallFace, 1e-4f);
            EXPECT_NEAR(child->position().y, 0.0f, 1e-4f);
        }
        EXPECT_GT(walls, 0);
        EXPECT_EQ(feet, walls);
    }
}

// A run without a window builds neither lamps' lights nor shades.
TEST(StreetLightHeadless, BuildsNoLightsAndNoShades) {
    testing::FreshRun run;
    Scene scene;
    BattlefieldParts parts;
    scene.Build([&] { parts = BuildBattlefield(scene); });
    parts.environments[0]->SetActive(true);
    scene.Tick(0.02f);
    const RenderList* list = RenderList::Find(scene);
    EXPECT_TRUE(!list || list->pointLights().empty());
    EXPECT_EQ(parts.environments[0]->Find("WallFoot"), nullptr);
    EXPECT_EQ(parts.environments[0]->GetComponent<EnvironmentMood>(), nullptr);
}

}  // namespace
}  // namespace zp
