#include "waves/ObjectPoolManager.h"

#include <map>

#include <gtest/gtest.h>

#include "data/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "props/PropType.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Counts how often a copy was enabled, which shows whether it was really handed out: taken,
// returned and taken again makes 2.
class Marker : public Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// The lambda captures the name by value, so the template can go on making copies after this
// function has returned.
Template Named(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) {
                        GameObject* o = s.CreateObject(name, parent);
                        o->AddComponent<Marker>();
                        return o;
                    }};
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* container = scene.CreateObject("ObjectPoolManager");
        pool = container->AddComponent<ObjectPool>("Zombie");
        manager = container->AddComponent<ObjectPoolManager>();
        for (const char* name : {"Zombie03", "Zombie07", "NotEnoughPower", "effect_ruchang", "yuan", "kuang01",
                                 "effect_xuehen", "effect_sui01"}) {
            pool->AddTemplate(Named(name));
        }
        // A copy of this template has no parent while it is out and goes back under the container
        // when returned.
        pool->AddTemplate(Named("Ballistic_Entity"), /*keepUnderPool=*/false);
    }

    // Declared before the scene, so it is built first and destroyed after it.
    testing::FreshRun run;
    Scene scene;
    ObjectPool* pool = nullptr;
    ObjectPoolManager* manager = nullptr;
};

TEST_F(PoolTest, TemplateNamesOfModelNumbers) {
    const std::pair<int, const char*> cases[] = {{1, "Zombie01"}, {9, "Zombie09"}, {10, "Zombie10"}, {16, "Zombie16"}};
    for (auto [model, name] : cases) EXPECT_EQ(ObjectPoolManager::ByIDGetName(model), name);
}

// The name lists do not depend on the pool's templates: all 16 qualities have names though just
// two zombie templates exist here. Quality 5 has names too, yet asking for one gives null and a
// debug line.
TEST_F(PoolTest, NameListsFollowTheZombieTableAndQualityFiveIsNeverSpawned) {
    for (int quality = 1; quality <= 16; ++quality) {
        EXPECT_FALSE(manager->NamesOf(quality)->empty()) << quality;
    }
    EXPECT_EQ(manager->Get105Zombie(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "暂时没有"));
}

// The pick is even over list entries, not over distinct names, so a name listed twice among three
// comes up 2/3 of the time.
TEST_F(PoolTest, DuplicateModelIsProportionallyMoreLikely) {
    manager->zombie103 = {"Zombie03", "Zombie03", "Zombie07"};
    Random::Seed(3);
    std::map<std::string, int> counts;
    for (int i = 0; i < 30000; ++i) counts[manager->GetRandString(3)]++;
    EXPECT_NEAR(counts["Zombie03"] / 30000.0, 2.0 / 3.0, 0.01);
    manager->zombie104 = {"Zombie07"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetRandString(4), "Zombie07");
}

// The second take returns the same object and enables it again. The third finds none idle, as that
// copy is still out, and makes a second one.
TEST_F(PoolTest, ReturnedCopiesAreReusedNotDestroyed) {
    GameObject* a = manager->GetPortal();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->parent(), manager->gameObject());
    manager->RecycleZombie(a);
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = manager->GetPortal();
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->GetComponent<Marker>()->enables, 2);
    GameObject* c = manager->GetPortal();
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->CopyCount("effect_ruchang"), 2u);
}

TEST_F(PoolTest, DeathEffectsMadeAheadServeThatManyDeathsWithoutNewCopies) {
    // Two stains still lying about: idle copies are counted, not all copies.
    GameObject* lying[] = {manager->GetBloodstain(), manager->GetBloodstain()};
    // Five idle copies are wanted of each effect. Two stains are out and none idle, so five are
    // added to make 7; no death effect exists yet, so there are 5.
    manager->KeepDeathEffectsFor(5);
    EXPECT_EQ(pool->CopyCount("effect_xuehen"), 7u);
    EXPECT_EQ(pool->CopyCount("effect_sui01"), 5u);
    for (GameObject* stain : lying) EXPECT_TRUE(stain->activeSelf()) << "made ahead, nothing taken back";
    // Made inactive: their hooks wait until they are handed out.
    int enables = 0;
    for (std::size_t i = 0; i < manager->gameObject()->childCount(); ++i) {
        if (auto* marker = manager->gameObject()->GetChild(i)->GetComponent<Marker>()) enables += marker->enables;
    }
    // Both come from the two stains taken at the start.
    EXPECT_EQ(enables, 2);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(manager->GetBloodstain(), nullptr);
        ASSERT_NE(manager->GetDeathEffect(), nullptr);
    }
    EXPECT_EQ(pool->CopyCount("effect_xuehen"), 7u);
    EXPECT_EQ(pool->CopyCount("effect_sui01"), 5u);
    // Enough waiting: nothing more is made.
    manager->KeepDeathEffectsFor(0);
    EXPECT_EQ(pool->CopyCount("effect_xuehen"), 7u);
}

TEST_F(PoolTest, HitBulletsComeOutWithoutAParent) {
    GameObject* bullet = manager->GetBulletEntity();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->parent(), nullptr);
    manager->RecycleZombie(bullet);
    EXPECT_EQ(bullet->parent(), manager->gameObject());
    EXPECT_EQ(manager->GetBulletEntity(), bullet);
}

// The 0.5 s delay counts scaled time: 20 ticks give 0.33 s, 60 ticks at scale 0 add nothing, and
// 12 more reach 0.53 s, when the copy goes back.
TEST_F(PoolTest, DelayedRecycleWaitsInGameTime) {
    GameObject* portal = manager->GetPortal();
    manager->DelayedRecycle(portal, 0.5f);
    for (int i = 0; i < 20; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(portal->activeSelf());
    scene.time().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(portal->activeSelf());  // paused
    scene.time().timeScale = 1.0f;
    for (int i = 0; i < 12; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(portal->activeSelf());
}

TEST_F(PoolTest, RecycleAllReturnsActiveChildrenOnly) {
    GameObject* z1 = manager->Take("Zombie03");
    GameObject* z2 = manager->Take("Zombie07");
    GameObject* idle = manager->Take("Zombie07");
    manager->RecycleZombie(idle);
    manager->RecycleAll();
    EXPECT_FALSE(z1->activeSelf());
    EXPECT_FALSE(z2->activeSelf());
    EXPECT_EQ(pool->SpawnedCount(), 0u);
}

TEST_F(PoolTest, NotPowerHintGoesUnderTheGivenParentAndUnknownShapesTakeNothing) {
    GameObject* parent = scene.CreateObject("notPowerUI");
    GameObject* hint = manager->GetNotPower(parent);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->parent(), parent);
    EXPECT_EQ(manager->GetSkillIndicator(PropType::Circle)->name, "yuan");
    EXPECT_EQ(manager->GetSkillIndicator(PropType::Rectangle)->name, "kuang01");
    // A value that matches neither shape gives null instead of falling back to one of them.
    EXPECT_EQ(manager->GetSkillIndicator(static_cast<PropType>(7)), nullptr);
    EXPECT_EQ(manager->Take("no such thing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no such thing"));
}

}  // namespace
}  // namespace zp

namespace zp {
namespace {

// A copy made ahead (at a battle's start) stands among the pool's children
// where a copy made at its first use would: behind everything made before
// that use, so walks over the scene meet the copies in the same order.
TEST_F(PoolTest, ACopyMadeAheadTakesThePlaceOfOneMadeAtItsFirstUse) {
    // The idle copy is made before the portal, but its first take moves it behind, so the
    // container's children end up as portal, then zombie.
    pool->KeepIdle("Zombie03", 1);
    GameObject* portal = manager->GetPortal();  // made after it, taken before it
    GameObject* zombie = manager->Take("Zombie03");
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(pool->CopyCount("Zombie03"), 1u) << "the copy made ahead is the one taken";
    GameObject* container = manager->gameObject();
    ASSERT_EQ(container->childCount(), 2u);
    EXPECT_EQ(container->GetChild(0), portal);
    EXPECT_EQ(container->GetChild(1), zombie);
    // Taken again, it stays where it is, as a reused copy always did.
    manager->RecycleZombie(zombie);
    manager->RecycleZombie(portal);
    // Only the first take moves a copy; a later one leaves the order alone.
    EXPECT_EQ(manager->Take("Zombie03"), zombie);
    EXPECT_EQ(container->GetChild(1), zombie);
}

// At a battle's start every template keeps half again as many idle copies
// as it ever had out at once, and at least what it is told: the battle's
// spawns up to that many make none.
TEST_F(PoolTest, HeadroomForABattleIsHalfAgainTheMostOutAtOnceAndAtLeastTheLeast) {
    // Four portals out together set the mark. Returning them does not lower it.
    std::vector<GameObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(manager->GetPortal());
    for (GameObject* portal : out) manager->RecycleZombie(portal);
    manager->GetPortal();  // one out again: the most at once stays 4
    EXPECT_EQ(pool->MostOut("effect_ruchang"), 4u);

    // Half again of 4 is 6 idle. Three are idle already, so three more are made, and with the one
    // still out that is 7. The callback gives the least to keep idle for each template name.
    pool->KeepHeadroom([](std::string_view name) -> std::size_t { return name == "yuan" ? 3 : 0; });
    EXPECT_EQ(pool->CopyCount("effect_ruchang"), 1u + 6u) << "one out, six waiting";
    EXPECT_EQ(pool->CopyCount("yuan"), 3u);
    EXPECT_EQ(pool->CopyCount("Zombie07"), 0u) << "never taken, nothing asked: none made";

    const std::size_t before = pool->CopyCount("effect_ruchang");
    // Uses up the six idle copies without making one. With the portal already out that is 7 at
    // once, which raises the mark from 4.
    for (int i = 0; i < 6; ++i) ASSERT_NE(manager->GetPortal(), nullptr);
    EXPECT_EQ(pool->CopyCount("effect_ruchang"), before);
    EXPECT_EQ(pool->MostOut("effect_ruchang"), 7u);
}

}  // namespace
}  // namespace zp
