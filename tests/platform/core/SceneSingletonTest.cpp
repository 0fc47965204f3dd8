/*
 * Checks the life of a SceneSingleton's static Instance: when it is set, which component holds it
 * and when it is emptied again. All tests but the death test build a Scene, put a Manager or
 * Catalogue on an object and read Instance while that object is activated, disabled, replaced or
 * destroyed. Destruction waits for the end of a Tick or for the end of the scene, so that is when
 * Instance empties.
 */
#include "platform/core/SceneSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

class Manager : public SceneSingleton<Manager> {
public:
    int calls = 0;
    // What Instance held when this one's own Awake ran.
    Manager* seenInAwake = nullptr;

protected:
    // Instance is set outside this hook, so an override that does not call the base is still
    // published.
    void Awake() override { seenInAwake = Instance; }
};

// Published by someone else, as the weapon catalogue is by the start-up.
class Catalogue : public SceneSingleton<Catalogue, Publication::ByOthers> {};

class SceneSingletonTest : public ::testing::Test {
protected:
    // Built anew for each test; as a fixture member it outlives the Scene local to the test body.
    testing::FreshRuntimeRun run;
};

TEST_F(SceneSingletonTest, PublishedWhenCreatedAndClearedWhenDestroyed) {
    Scene scene;
    GameObject* holder = scene.CreateObject("Managers");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<Manager>();
    EXPECT_FALSE(Manager::Instance) << "not created until its object is first active";
    holder->SetActive(true);
    EXPECT_EQ(Manager::Instance, manager);
    EXPECT_EQ(manager->seenInAwake, manager) << "already published in its own Awake";
    Manager::Instance->calls += 1;
    EXPECT_EQ(manager->calls, 1);

    // Disabled is still live; destroyed is gone at the end of the frame.
    manager->SetEnabled(false);
    EXPECT_EQ(Manager::Instance, manager);
    scene.Destroy(holder);
    EXPECT_EQ(Manager::Instance, manager);
    scene.Tick(0.02f);
    EXPECT_FALSE(Manager::Instance);
}

// No Tick runs here: leaving the block destroys the scene, and that alone must empty Instance.
TEST_F(SceneSingletonTest, GoesWithItsScene) {
    {
        Scene scene;
        scene.CreateObject("Managers")->AddComponent<Manager>();
        EXPECT_TRUE(Manager::Instance);
    }
    EXPECT_FALSE(Manager::Instance);
}

TEST_F(SceneSingletonTest, ASecondLiveOneIsReportedAndTakesOver) {
    Scene scene;
    auto* first = scene.CreateObject("First")->AddComponent<Manager>();
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "second"));
    auto* second = scene.CreateObject("Second")->AddComponent<Manager>();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "A second zp::(anonymous namespace)::Manager on 'Second' while the one "
                                               "on 'First' is live"));
    EXPECT_EQ(Manager::Instance, second);
    // The first one going does not take the second one's place away.
    scene.Destroy(first->gameObject());
    scene.Tick(0.02f);
    EXPECT_EQ(Manager::Instance, second);
}

TEST_F(SceneSingletonTest, OneThatOthersPublishIsStillClearedWhenDestroyed) {
    Scene scene;
    auto* catalogue = scene.CreateObject("Catalogue")->AddComponent<Catalogue>();
    // The object is active, so the component is already awake, yet ByOthers leaves Instance alone.
    EXPECT_FALSE(Catalogue::Instance);
    Catalogue::Instance = scene.FindObjectOfType<Catalogue>();
    EXPECT_EQ(Catalogue::Instance, catalogue);
    scene.Destroy(catalogue->gameObject());
    scene.Tick(0.02f);
    EXPECT_FALSE(Catalogue::Instance);
}

#ifndef NDEBUG
TEST_F(SceneSingletonTest, ReachingAMissingOneStopsADebugBuild) {
    ASSERT_FALSE(Manager::Instance);
    // gtest runs this statement in a child process and matches its error output against a regular
    // expression, hence the escaped brackets.
    EXPECT_DEATH(Manager::Instance->calls += 1, "no live zp::\\(anonymous namespace\\)::Manager");
}
#endif

}  // namespace
}  // namespace zp
