/*
 * Moves hand-built zombies and a plain object through a trigger sphere and compares the obstacle's
 * enter and exit reports with the expected list. The fixture makes the obstacle once, and the
 * tests add zombies, change positions or active states and then tick, since contacts are worked
 * out during the scene's steps. Together they show that only a zombie's body zone counts, and that
 * the model number in the root's name can exempt it.
 */
#include "waves/Obstacle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "support/FreshRun.h"
#include "waves/DestinationManager.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;
// The sphere has a radius of 1.5 around the origin, so 10 units along z is clear of it even for a
// whole zombie.
constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{0, 0, 10};

// Records what the obstacle reports.
class RecordingObstacle : public Obstacle {
public:
    // Reports are kept in order with the zombie's name, so one comparison covers number, order and
    // sender.
    std::vector<std::string> calls;
    void OnEffectEnter(Zombie& zombie) override { calls.push_back("enter " + zombie.gameObject()->name); }
    void OnEffectExit(Zombie& zombie) override { calls.push_back("exit " + zombie.gameObject()->name); }
};

class ObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([&] {
            // Zombies ask for the nearest point to walk to.
            scene.CreateObject("Destinations")->AddComponent<DestinationManager>();
            GameObject* field = scene.CreateObject("Bonfire");
            Collider::AddSphere(*field, 1.5f, {}, /*isTrigger=*/true);
            obstacle = field->AddComponent<RecordingObstacle>();
        });
    }

    // A zombie root with its two zones two levels below, standing outside.
    Zombie* AddZombie(const std::string& name) {
        Zombie* zombie = nullptr;
        scene.Build([&] {
            GameObject* root = scene.CreateObject(name);
            // Moved away before the colliders are added, so a new zombie does not start inside the
            // sphere and cause a report of its own.
            root->position(kOutside);
            zombie = root->AddComponent<Zombie>();
            GameObject* model = scene.CreateObject("Model", root);
            GameObject* body = scene.CreateObject("Body", model);
            body->layer("Zombie");
            Collider::AddCapsule(*body, 0.4f, 1.6f, {0, 0.8f, 0});
            zombie->zombieBody = body->AddComponent<ZombieBody>();
            // Zone and zombie are linked by hand in both directions, because no template builds
            // this object. The collider sits two levels below the zombie component.
            zombie->zombieBody->parent = zombie;
            GameObject* head = scene.CreateObject("Head", model);
            head->layer("Zombie");
            head->localPosition({0, 1.7f, 0});
            Collider::AddSphere(*head, 0.25f);
            zombie->zombieHead = head->AddComponent<ZombieHead>();
            zombie->zombieHead->parent = zombie;
        });
        return zombie;
    }

    // The object jumps between the two places. The ticks after each jump are needed: without those
    // in the middle, the scene would see only the final position and no contact.
    void WalkThrough(GameObject* object) {
        object->position(kInside);
        for (int i = 0; i < 3; ++i) scene.Tick(kStep);
        object->position(kOutside);
        for (int i = 0; i < 3; ++i) scene.Tick(kStep);
    }

    testing::FreshRun run;
    Scene scene;
    RecordingObstacle* obstacle = nullptr;
};

TEST_F(ObstacleTest, BodyZoneContactsReachTheObstacleExceptForModelEleven) {
    struct Case {
        const char* name;
        bool reported;
    };
    // The suffix of a clone must not change the outcome: Zombie11_Clone is exempt just as Zombie11
    // is, and Zombie12_Clone is reported.
    const Case cases[] = {
        {"Zombie03", true},
        {"Zombie12_Clone", true},
        {"Zombie11", false},
        {"Zombie11_Clone", false},
        {"Zombie1", true},  // shorter than the model prefix: not model 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obstacle->calls.clear();
        Zombie* zombie = AddZombie(c.name);
        WalkThrough(zombie->gameObject());
        const std::string name = c.name;
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"enter " + name, "exit " + name} : std::vector<std::string>{};
        EXPECT_EQ(obstacle->calls, expected);
        // The scene is shared by the cases, so a finished zombie is switched off before the next
        // one is added.
        zombie->gameObject()->SetActive(false);
    }
}

TEST_F(ObstacleTest, HeadZonesAndOtherObjectsAreIgnored) {
    Zombie* zombie = AddZombie("Zombie03");
    // Only the head reaches into the volume.
    zombie->gameObject()->position({0, -0.5f, 0});
    // With the root at -0.5 the head's centre is at 1.7 - 0.5 = 1.2, inside the radius of 1.5. No
    // tick runs between the move and this line, so the body makes no contact first.
    zombie->zombieBody->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) scene.Tick(kStep);
    // If the head had gone with the body, the empty list at the end would prove nothing.
    ASSERT_TRUE(scene.Find("Zombie03/Model/Head")->activeInHierarchy());
    GameObject* crate = scene.CreateObject("Crate");
    crate->position(kOutside);
    Collider::AddBox(*crate, {0.5f, 0.5f, 0.5f});
    WalkThrough(crate);
    EXPECT_TRUE(obstacle->calls.empty());
}

TEST_F(ObstacleTest, LeavingByDeactivationReportsTheExitOnce) {
    Zombie* zombie = AddZombie("Zombie07");
    zombie->gameObject()->position(kInside);
    for (int i = 0; i < 3; ++i) scene.Tick(kStep);
    // The zombie stays where it is and only its body zone goes. The three ticks that follow must
    // give a single exit, not one per tick.
    zombie->zombieBody->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) scene.Tick(kStep);
    EXPECT_EQ(obstacle->calls, (std::vector<std::string>{"enter Zombie07", "exit Zombie07"}));
}

}  // namespace
}  // namespace zp
