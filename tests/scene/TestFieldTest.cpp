/*
 * Checks that the test field grows with the crowd and stays walkable at the sizes used. A zombie
 * count gives a scale, and the scale gives both the spawn rectangle and the field built into a
 * scene. The tests follow that chain and then query the scene's navigation world. The rectangle's
 * x and y are world x and z on the ground.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMeshSurface.h"
#include "scene/TestField.h"

namespace zp {
namespace {

float Area(const Rect& r) { return r.width * r.height; }

TEST(TestField, EveryCrowdGetsTheRoomThousandHaveOnTheFieldOfScaleOne) {
    EXPECT_FLOAT_EQ(TestFieldScaleFor(1000), 1.0f);
    const float perZombie = Area(TestFieldSpawnArea(1.0f)) / 1000.0f;
    for (int zombies : {50, 250, 5000}) {
        // The share of ground is compared within one part in ten thousand: 5000 zombies need five
        // times the area that 1000 have.
        EXPECT_NEAR(Area(TestFieldSpawnArea(TestFieldScaleFor(zombies))) / static_cast<float>(zombies), perZombie,
                    perZombie * 1e-4f)
            << zombies;
    }
}

// The field of every size the battle bench uses: its mesh builds, reaches
// every corner of the spawn area and leads from the farthest one to the post.
TEST(TestField, ItsMeshCoversTheSpawnAreaAndLeadsToThePost) {
    Log::SetStderr(false);
    for (int zombies : {50, 5000}) {
        SCOPED_TRACE(zombies);
        const float scale = TestFieldScaleFor(zombies);
        Scene scene;
        GameObject* field = BuildTestField(scene, scale);
        ASSERT_NE(field, nullptr);
        auto* surface = field->GetComponent<NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        NavigationWorld& world = NavigationWorld::For(scene);
        // The queries below go through the world, so they test this field only if its surface is
        // the active one.
        ASSERT_EQ(world.activeSurface(), surface);

        const Rect spawn = TestFieldSpawnArea(scale);
        // Steps one unit in from each edge, so the sampled points lie inside the spawn area and
        // not on its border.
        const float inset = 1.0f;
        const std::vector<Vector3> corners = {{spawn.x + inset, 0, spawn.y + inset},
                                              {spawn.x + spawn.width - inset, 0, spawn.y + inset},
                                              {spawn.x + inset, 0, spawn.y + spawn.height - inset},
                                              {spawn.x + spawn.width - inset, 0, spawn.y + spawn.height - inset}};
        for (const Vector3& corner : corners) {
            Vector3 onMesh;
            ASSERT_TRUE(world.SamplePosition(corner, 0.5f, onMesh)) << corner.x << ", " << corner.z;
            EXPECT_NEAR(onMesh.y, 0.0f, 1e-3f);
        }
        const Vector3 post{0, 0, 2};
        std::vector<Vector3> path;
        // The last corner has the largest x and z. The path's end is measured on the ground plane
        // only, since a height difference does not matter here.
        ASSERT_TRUE(world.CalculatePath(corners.back(), post, path));
        ASSERT_FALSE(path.empty());
        EXPECT_LT(std::hypot(path.back().x - post.x, path.back().z - post.z), 0.5f);
    }
}

TEST(TestField, AtScaleOneItHoldsItsRowOfEightCrates) {
    Scene scene;
    GameObject* field = BuildTestField(scene);
    int crates = 0;
    // rfind from position 0 can match only at the start, so this is a prefix test. Only direct
    // children of the field are counted.
    for (std::size_t i = 0; i < field->childCount(); ++i) crates += field->GetChild(i)->name.rfind("Crate", 0) == 0;
    EXPECT_EQ(crates, 8);
}

}  // namespace
}  // namespace zp
