#include "player/Bullet.h"

#include <string>

#include <gtest/gtest.h>

#include "data/ZombieConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsBody.h"
#include "player/BulletPool.h"
#include "player/RepelBullet.h"
#include "player/ShotgunBullte.h"
#include "scene/BulletTemplates.h"
#include "support/GameFixture.h"
#include "support/Pooled.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;

class BulletTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Random::Seed(5);
        Start();
        // The battle panel shown once, as before any battle: its damage
        // numbers and head-burst are created then.
        UIManager::Instance->gameUI->SetActive(true);
        UIManager::Instance->gameUI->SetActive(false);
        Step(1);
        pools = ObjectPoolManager::Instance;
        ASSERT_NE(pools, nullptr);
    }

    void Step(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(kStep);
    }

    // A zombie standing far out on the field, facing the post.
    Zombie* Spawn(int hp) {
        GameObject* object = pools->Take(ObjectPoolManager::ByIDGetName(1));
        object->position({0, 0, 40});
        object->localEulerAngles({0, 180, 0});
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(101, 1, hp, 0.0f, 1, 1.0f, {1}), 1.0f, 1.0f);
        return zombie;
    }

    // A pooled hit bullet `gap` units short of `target`, looking at it, standing still.
    Bullet* Aim(Vector3 target, float gap, int attack) {
        return testing::StillBullet(*pools, target - Vector3(0, 0, gap), attack);
    }

    ObjectPoolManager* pools = nullptr;
};

TEST_F(BulletTest, TheLookAheadRayHitsTheZoneAheadHeadDoubleBodySingle) {
    // Attacks below 10 never vary, so the damage is exact.
    struct Case {
        const char* zone;
        float gap;
        int attack;
        int lost;  // hit points lost in the next physics step
    };
    const Case cases[] = {
        {"head", 5.0f, 5, 10}, {"head", 14.9f, 4, 8}, {"body", 5.0f, 5, 5},
        {"body", 14.9f, 7, 7}, {"head", 16.5f, 5, 0}, {"body", 17.0f, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " gap " + std::to_string(c.gap));
        Zombie* zombie = Spawn(100);
        GameObject* zone = std::string(c.zone) == "head" ? zombie->zombieHead->gameObject()
                                                          : zombie->zombieBody->gameObject();
        // Aim at the zone's front surface row so only that zone lies on the ray.
        Vector3 target = zone->position();
        Bullet* bullet = Aim(target, c.gap, c.attack);
        Step(1);
        EXPECT_EQ(zombie->CurHP(), 100 - c.lost);
        // A hit bullet goes straight back to the pool; a miss flies on.
        EXPECT_EQ(pools->objectPool->IsSpawned(bullet->gameObject()), c.lost == 0);
        if (c.lost != 0) {
            EXPECT_EQ(Vector3::Distance(bullet->position, target) < c.gap, true);
        }
        pools->RecycleZombie(bullet->gameObject());
        pools->RecycleZombie(zombie->gameObject());
        Step(1);
    }
}

TEST_F(BulletTest, AMissIsBackInThePoolTwoSecondsAfterEachLaunch) {
    Bullet* bullet = Aim({0, 50, 0}, 0.0f, 5);  // up in the sky, nothing ahead
    GameObject* object = bullet->gameObject();
    EXPECT_EQ(object->parent(), nullptr);  // pooled hit bullets stand at the root
    Step(99);
    EXPECT_TRUE(pools->objectPool->IsSpawned(object));
    Step(1);
    EXPECT_FALSE(pools->objectPool->IsSpawned(object));
    EXPECT_FALSE(object->destroyed());

    // Relaunched half-way through what would have been an old timer.
    Bullet* again = Aim({0, 50, 0}, 0.0f, 5);
    ASSERT_EQ(again, bullet);
    Step(50);
    EXPECT_TRUE(pools->objectPool->IsSpawned(object));
    Step(49);
    EXPECT_TRUE(pools->objectPool->IsSpawned(object));
    Step(1);
    EXPECT_FALSE(pools->objectPool->IsSpawned(object));
}

TEST_F(BulletTest, AFlyingBulletHitsAZombieAheadOfItsFlight) {
    Zombie* zombie = Spawn(100);
    Bullet* bullet = Aim(zombie->zombieBody->gameObject()->position(), 40.0f, 6);
    bullet->gameObject()->GetComponent<PhysicsBody>()->velocity = {0, 0, 60};
    Step(10);
    EXPECT_EQ(zombie->CurHP(), 100);  // still more than 15 units short
    Step(15);
    EXPECT_EQ(zombie->CurHP(), 94);
    EXPECT_FALSE(pools->objectPool->IsSpawned(bullet->gameObject()));
}

TEST_F(BulletTest, BlastPelletsCarryTheShotAndTheEmptyBlastWaitsForTheNextShot) {
    Zombie* zombie = Spawn(1000);
    GameObject* holder = scene->CreateObject("Holder");
    auto* bulletPool = holder->AddComponent<BulletPool>();
    bulletPool->shotgunBullteTemplate = ShotgunBlastTemplate();
    ShotgunBullte* blast = bulletPool->GetShotgunBullte();
    ASSERT_NE(blast, nullptr);
    const Vector3 body = zombie->zombieBody->gameObject()->position();
    blast->gameObject()->position(body - Vector3(0, 0, 30));
    blast->gameObject()->rotation(Quaternion::LookRotation({0, 0, 1}));
    blast->SetAttack(3);
    blast->SetDistance(1000.0f);
    blast->SetShootSpeed(80);
    blast->Fire();
    for (const Ref<Bullet>& pellet : blast->bullets) {
        EXPECT_EQ(pellet->attack, 3);
        EXPECT_FLOAT_EQ(pellet->distance, 1000.0f);
        EXPECT_NEAR(pellet->gameObject()->GetComponent<PhysicsBody>()->velocity.Magnitude(), 80.0f, 1e-3f);
    }
    Ref<GameObject> blastObject = blast->gameObject();
    const std::size_t pellets = blast->bullets.size();
    Step(20);
    // Some pellets met the zombie; each such hit costs 3 points.
    const int lost = 1000 - zombie->CurHP();
    EXPECT_GT(lost, 0);
    EXPECT_EQ(lost % 3, 0);
    EXPECT_LT(static_cast<std::size_t>(lost / 3), pellets + 1);
    // The rest expire at 2 s and go out, and the blast follows them.
    std::vector<Vector3> spread;
    for (const Ref<Bullet>& pellet : blast->bullets) spread.push_back(pellet->gameObject()->forward());
    Step(90);
    ASSERT_TRUE(blastObject);
    EXPECT_FALSE(blastObject->activeSelf());
    for (const Ref<Bullet>& pellet : blast->bullets) EXPECT_FALSE(pellet->gameObject()->activeSelf());

    // The next shot takes it again: every pellet in, at the blast's middle,
    // in its place in the spread, with a fresh flight.
    ShotgunBullte* again = bulletPool->GetShotgunBullte();
    ASSERT_EQ(again, blast);
    EXPECT_TRUE(blastObject->activeInHierarchy());
    blast->gameObject()->position(body - Vector3(0, 0, 30));
    for (std::size_t i = 0; i < blast->bullets.size(); ++i) {
        GameObject* pellet = blast->bullets[i]->gameObject();
        EXPECT_TRUE(pellet->activeInHierarchy());
        EXPECT_EQ(pellet->position(), body - Vector3(0, 0, 30));
        EXPECT_EQ(pellet->forward(), spread[i]);
        EXPECT_EQ(blast->bullets[i]->flightTime(), 0.0f);
    }
    // A second blast while the first flies is a new one.
    EXPECT_NE(bulletPool->GetShotgunBullte(), blast);
}


// A battle's blasts are made before it starts, built waiting (their pellets'
// hooks wait for the first shot); a shot takes one, which then stands among
// the scene's objects and spreads its pellets as a blast made at the shot
// would. The next battle keeps half again as many as were out at once.
TEST_F(BulletTest, BlastsMadeAheadServeTheShotsAsBlastsMadeAtTheShot) {
    GameObject* holder = scene->CreateObject("Holder");
    auto* ahead = holder->AddComponent<BulletPool>();
    ahead->shotgunBullteTemplate = ShotgunBlastTemplate();
    auto* fresh = holder->AddComponent<BulletPool>();
    fresh->shotgunBullteTemplate = ShotgunBlastTemplate();
    ahead->KeepBlasts(2);
    EXPECT_EQ(ahead->blastCount(), 2u);
    GameObject* later = scene->CreateObject("Later");  // made after them, before the shot
    ShotgunBullte* taken = ahead->GetShotgunBullte();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(ahead->blastCount(), 2u) << "the shot made no blast";
    EXPECT_EQ(scene->GetRoot(scene->rootCount() - 1), taken->gameObject());
    EXPECT_LT(later->GetSiblingIndex(), taken->gameObject()->GetSiblingIndex());
    ShotgunBullte* made = fresh->GetShotgunBullte();
    ASSERT_EQ(made->bullets.size(), taken->bullets.size());
    for (std::size_t i = 0; i < made->bullets.size(); ++i) {
        EXPECT_EQ(taken->bullets[i]->gameObject()->localRotation(), made->bullets[i]->gameObject()->localRotation());
        EXPECT_TRUE(taken->bullets[i]->gameObject()->activeInHierarchy());
    }
    ASSERT_NE(ahead->GetShotgunBullte(), nullptr);  // two out at once
    ahead->KeepBlasts(0);
    EXPECT_EQ(ahead->blastCount(), 2u + 3u) << "two out, three waiting";
}

}  // namespace
}  // namespace zp
