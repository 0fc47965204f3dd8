/*
 * Runs small scenes through the render list and checks what it holds while components start and
 * stop. Objects are created in a Scene, RenderList::For(scene) gives the list, and the tests read
 * its shapes, models and particle systems. The second test keeps one reference to the list and
 * reads it again after every group of changes, so the list must follow the scene without being
 * fetched anew. The two helpers reduce entries to component pointers, leaving serials to be
 * checked on their own.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace zp {
namespace {

template <typename T>
std::vector<const T*> Listed(const std::vector<RenderList::Entry<T>>& entries) {
    std::vector<const T*> out;
    for (const auto& entry : entries) out.push_back(entry.component);
    return out;
}

bool Holds(const std::vector<const MeshRenderer*>& listed, const MeshRenderer* renderer) {
    return std::find(listed.begin(), listed.end(), renderer) != listed.end();
}

TEST(RenderListTest, RunningShapesModelsAndSystemsAreListedApart) {
    Scene scene;
    auto* shape = scene.CreateObject("crate")->AddComponent<MeshRenderer>();
    GameObject* zombie = scene.CreateObject("zombie");
    auto* model = zombie->AddComponent<SkinnedMeshRenderer>();
    auto* part = scene.CreateObject("Head", zombie)->AddComponent<MeshRenderer>();
    auto* smoke = scene.CreateObject("smoke")->AddComponent<ParticleSystem>();
    const RenderList& list = RenderList::For(scene);
    EXPECT_EQ(Listed(list.shapes()), (std::vector<const MeshRenderer*>{shape, part}));
    EXPECT_EQ(Listed(list.models()), (std::vector<const MeshRenderer*>{model}));
    EXPECT_EQ(Listed(list.particleSystems()), (std::vector<const ParticleSystem*>{smoke}));
}

TEST(RenderListTest, WhatStopsRunningLeavesAndComesBackUnderANewSerial) {
    Scene scene;
    std::vector<MeshRenderer*> shapes;
    for (int i = 0; i < 4; ++i) shapes.push_back(scene.CreateObject("crate")->AddComponent<MeshRenderer>());
    const RenderList& list = RenderList::For(scene);
    // Remembers the first four serials for the whole test, so that a later entry using one of them
    // is caught even though its first owner has left.
    std::set<std::uint32_t> serials;
    for (const auto& entry : list.shapes()) serials.insert(entry.serial);
    EXPECT_EQ(serials.size(), 4u) << "every entry has a serial of its own";

    // Each way of stopping: the object off, the component off, the object's parent off, destroyed.
    shapes[0]->gameObject()->SetActive(false);
    shapes[1]->SetEnabled(false);
    GameObject* holder = scene.CreateObject("holder");
    shapes[2]->gameObject()->SetParent(holder);
    holder->SetActive(false);
    scene.Destroy(shapes[3]->gameObject());
    scene.Tick(0.0f);
    EXPECT_TRUE(list.shapes().empty());

    // The last one takes a leaving one's place; one that comes back is new.
    shapes[0]->gameObject()->SetActive(true);
    shapes[1]->SetEnabled(true);
    holder->SetActive(true);
    ASSERT_EQ(list.shapes().size(), 3u);
    for (const auto& entry : list.shapes()) EXPECT_FALSE(serials.count(entry.serial)) << "a serial used again";
    // Takes one of three listed shapes out, which may move another into its place. Order is
    // therefore not compared here, just the size and who is present.
    shapes[0]->gameObject()->SetActive(false);
    const auto listed = Listed(list.shapes());
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_FALSE(Holds(listed, shapes[0]));
    EXPECT_TRUE(Holds(listed, shapes[1]));
    EXPECT_TRUE(Holds(listed, shapes[2]));
    // Each listed one still leaves from the place it was moved to.
    shapes[2]->SetEnabled(false);
    // Two were left, shapes[1] and shapes[2]; removing the second by its current place must leave
    // exactly shapes[1].
    EXPECT_EQ(Listed(list.shapes()), (std::vector<const MeshRenderer*>{shapes[1]}));
}

}  // namespace
}  // namespace zp
