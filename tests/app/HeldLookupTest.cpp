#include "app/HeldLookup.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {
namespace {

class Panel : public Component {};

// The held object is the one handed out while it lives, even when a search
// would now find another first; a destroyed or missing one is searched for.
TEST(HeldLookup, HoldsTheFoundObjectAndSearchesAgainOnlyWhenItIsGone) {
    Scene scene;
    GameObject* front = scene.CreateObject("front");
    EXPECT_EQ(FindHeld<Panel>(scene), nullptr) << "nothing to find yet";
    GameObject* back = scene.CreateObject("back");
    Panel* first = back->AddComponent<Panel>();
    EXPECT_EQ(FindHeld<Panel>(scene), first) << "a missing object is searched for again";

    // Now a search would find the front one first: the held one stays while it lives.
    Panel* second = front->AddComponent<Panel>();
    ASSERT_EQ(scene.FindObjectOfType<Panel>(), second);
    EXPECT_EQ(FindHeld<Panel>(scene), first);

    scene.Destroy(back);
    scene.Tick(0.02f);
    EXPECT_EQ(FindHeld<Panel>(scene), second) << "the held object went with its scene object";

    Scene other;
    EXPECT_EQ(FindHeld<Panel>(other), nullptr) << "each scene holds its own";
}

}  // namespace
}  // namespace zp
