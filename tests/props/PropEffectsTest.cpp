#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "props/BlackHoleBullet.h"
#include "props/FenceBullet.h"
#include "props/FrozenBullte.h"
#include "props/Molotov.h"
#include "props/PowerGridBullet.h"
#include "props/PropManager.h"
#include "props/WetlandBullet.h"
#include "props/PropFixture.h"
#include "zombies/TeleportZombie.h"

namespace zp {
namespace {

// Models by what the props make of them: an ordinary one, the teleporting
// kind, and model 11, which obstacles leave alone.
constexpr int kPlain = 1;
constexpr int kTeleporter = 6;
constexpr int kModel11 = 11;

class PropEffects : public testing::PropFixture {
protected:
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static Vector3 At(const Zombie& zombie) { return zombie.gameObject()->position(); }
};

TEST_F(PropEffects, TheFreezeTakesEveryBodyZoneReachingWithinTenUnitsOnceAndAllThawTogether) {
    // A body zone is a capsule of radius 0.32 whose axis ends 1.105 above the
    // ground; the burst floats at 2.65, so along the ground the edge of its
    // reach lies 10.2 units out.
    Zombie* near = Spawn(kPlain, {0, 0, 40.05f});
    Zombie* alsoNear = Spawn(kPlain, {0, 0, 24.0f});
    Zombie* far = Spawn(kPlain, {0, 0, 19.6f});
    Zombie* teleporter = Spawn(kTeleporter, {3, 0, 30});
    ASSERT_TRUE(dynamic_cast<TeleportZombie*>(teleporter));
    PropManager::Instance->CreateFrozenEffect({0, 1, 30});
    GameObject* burst = Only("effect_bingdongdan02");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->position(), Vector3(0, PropManager::kFrozenHeight, 30));
    const float frozenTime = burst->GetComponent<FrozenBullte>()->frozenTime;
    EXPECT_FALSE(Frozen(*near)) << "it waits one frame";
    Step(1);
    for (Zombie* z : {near, alsoNear}) {
        EXPECT_TRUE(Frozen(*z));
        EXPECT_EQ(z->zombieAniamtor->speed, 0.0f);
        EXPECT_EQ(z->agent->speed(), 0.0f);
    }
    EXPECT_FALSE(Frozen(*far));
    EXPECT_FALSE(Frozen(*teleporter));
    // Once: a zombie walking in afterwards stays as it is.
    Zombie* late = Spawn(kPlain, {1, 0, 32});
    Run(0.96f);
    EXPECT_FALSE(Frozen(*late));
    EXPECT_EQ(InUse("effect_bingdongdan02").size(), 1u);
    Step(2);
    EXPECT_TRUE(InUse("effect_bingdongdan02").empty()) << "a second after it froze, back to the pool";
    Run(frozenTime - 1.0f - 0.08f);
    EXPECT_TRUE(Frozen(*near) && Frozen(*alsoNear));
    Step(4);
    EXPECT_FALSE(Frozen(*near));
    EXPECT_FALSE(Frozen(*alsoNear)) << "both walk on at the same moment";
    EXPECT_EQ(near->zombieAniamtor->speed, 1.0f);
}

TEST_F(PropEffects, TheBlackHoleDrawsInWhatIsWithinTenUnitsAndKillsWhatTouchesIt) {
    Zombie* caught = Spawn(kPlain, {0, 0, 36});
    Zombie* outside = Spawn(kPlain, {6, 0, 42});
    Zombie* teleporter = Spawn(kTeleporter, {-4, 0, 34});
    PropManager::Instance->CreateBlackBullet({0, 1, 30});
    const double created = scene->time().time;
    GameObject* hole = Only("effect_heidongdan");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->position(), Vector3(0, PropManager::kBlackHoleHeight, 30));
    const Vector3 centre = hole->position();
    const float start = Flat(At(*caught), centre);
    const Vector3 outsideAt = At(*outside), teleporterAt = At(*teleporter);
    Step(10);
    EXPECT_LT(Flat(At(*caught), centre), start - 0.4f) << "drawn in";
    EXPECT_LT(Flat(At(*outside), outsideAt), 0.01f) << "beyond its reach";
    EXPECT_LT(Flat(At(*teleporter), teleporterAt), 0.01f) << "the teleporting kind is not drawn in";
    int deaths = 0;
    caught->deathEvent.Add([&] { ++deaths; });
    Run(3.0f);
    EXPECT_EQ(deaths, 1) << "it touched the hole";
    EXPECT_FALSE(caught->gameObject()->activeSelf());
    // The teleporting kind dies too where it touches the hole.
    Zombie* underneath = Spawn(kTeleporter, {0.3f, 0, 30});
    Step(2);
    EXPECT_TRUE(underneath->IsDead());
    EXPECT_FALSE(outside->IsDead());
    const float duration = hole->GetComponent<BlackHoleBullet>()->duration;
    const float lived = static_cast<float>(scene->time().time - created) + SecondsUntilGone("effect_heidongdan", 10);
    EXPECT_NEAR(lived, duration, 0.03f) << "spent after its time";
}

TEST_F(PropEffects, AZombieTheHoleCaughtIsLetGoWhenItDiesAndItsNextLifeIsFree) {
    Zombie* caught = Spawn(kPlain, {0, 0, 38});
    PropManager::Instance->CreateBlackBullet({0, 1, 30});
    Step(5);
    ASSERT_EQ(Only("effect_heidongdan")->GetComponent<BlackHoleBullet>()->zombies.size(), 1u);
    caught->CurHP(0);
    // The pool hands the same copy out again, far from the hole.
    Zombie* again = Spawn(kPlain, {-6, 0, 50});
    ASSERT_EQ(again, caught);
    const Vector3 at = At(*again);
    Step(10);
    EXPECT_LT(Flat(At(*again), at), 0.01f);
    EXPECT_TRUE(Only("effect_heidongdan")->GetComponent<BlackHoleBullet>()->zombies.empty());
}

TEST_F(PropEffects, TheSwampSlowsAndDrainsEachEntryAndSparesTheTeleportingKind) {
    constexpr float kSpeed = 2.0f;
    PropManager::Instance->CreateMarshEffect({0, 1, 30});
    const double created = scene->time().time;
    GameObject* swamp = Only("effect_zhaoze_Bullte");
    ASSERT_NE(swamp, nullptr);
    Zombie* walker = Spawn(kPlain, {0, 0, 34.5f}, 100, kSpeed);
    Zombie* teleporter = Spawn(kTeleporter, {2, 0, 34.5f}, 100, kSpeed);
    Run(1.0f);
    ASSERT_LT(At(*walker).z, 33.3f) << "walked in";
    EXPECT_NEAR(walker->agent->speed(), kSpeed * 0.3f, 1e-4f);
    EXPECT_TRUE(walker->wetlandEffect->activeSelf());
    EXPECT_EQ(teleporter->agent->speed(), kSpeed);
    EXPECT_FALSE(teleporter->wetlandEffect->activeSelf());
    // Out and in again: slowed once more, with a second drain.
    walker->gameObject()->position({0, 0, 40});
    Step(2);
    walker->gameObject()->position({0, 0, 31});
    Step(2);
    EXPECT_NEAR(walker->agent->speed(), kSpeed * 0.09f, 1e-4f);
    Run(5.1f);
    // Two drains of five bites: 100 → 50 by the first, the second took a
    // tenth of the 100 at its entry five times.
    EXPECT_EQ(walker->CurHP(), 0 + 100 - 5 * 10 - 5 * 10);
    EXPECT_EQ(teleporter->CurHP(), 100);
    const float life = swamp->GetComponent<WetlandBullet>()->duraction;
    const float lived = static_cast<float>(scene->time().time - created) + SecondsUntilGone("effect_zhaoze_Bullte", 10);
    EXPECT_NEAR(lived, life, 0.03f);
}

TEST_F(PropEffects, TheBarrelBlowsUpAfterItsFuseAndKillsEveryBodyZoneInItsRange) {
    PropManager::Instance->CreateMolotovEffect({0, 1, 30});
    GameObject* barrel = Only("barrel_01");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->position(), Vector3(0, 0, 30));
    const auto* molotov = barrel->GetComponent<Molotov>();
    // The body zone's axis ends 0.395 above the ground: along the ground the
    // edge of a 4-unit range lies 4.3 units out.
    ASSERT_EQ(molotov->range, 4.0f);
    Zombie* inside = Spawn(kPlain, {0, 0, 34.25f});
    Zombie* outside = Spawn(kPlain, {0, 0, 25.6f});
    Run(molotov->waitTime - 0.1f);
    // Taken out just before the blast, while it still stands where it came:
    // a second later it vanishes on its first jump.
    Zombie* teleporter = Spawn(kTeleporter, {2, 0, 30});
    EXPECT_FALSE(inside->IsDead());
    EXPECT_TRUE(InUse("effect_youtongzha").empty());
    played.clear();
    Run(0.14f);
    EXPECT_TRUE(inside->IsDead());
    EXPECT_TRUE(teleporter->IsDead()) << "the barrel spares nobody";
    EXPECT_FALSE(outside->IsDead());
    EXPECT_EQ(std::count(played.begin(), played.end(), "PlayBoomBullet"), 1);
    EXPECT_EQ(InUse("effect_youtongzha").size(), 1u);
    Step(2);
    EXPECT_TRUE(InUse("barrel_01").empty()) << "a frame later, back to the pool";
    Run(2.0f);
    EXPECT_TRUE(InUse("effect_youtongzha").empty()) << "the explosion is gone after 2 s";
}

TEST_F(PropEffects, ThePowerGridKillsWhoWalksInButModelEleven) {
    PropManager::Instance->CreatePowerGridEffect({PropManager::kRoadLineX, 0.5f, 30});
    const double created = scene->time().time;
    GameObject* grid = Only("effect_dianwang");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->position(), Vector3(PropManager::kRoadLineX, 0, 30));
    Zombie* walker = Spawn(kPlain, {-3, 0, 32}, 100, 2.0f);
    Zombie* eleven = Spawn(kModel11, {3, 0, 32}, 100, 2.0f);
    // Its look is on as it dies (the half-life list runs just before the death).
    bool shocked = false;
    Connection half = walker->halfEvent.Connect([&] { shocked = walker->powerGrid->activeSelf(); });
    Run(2.0f);
    EXPECT_TRUE(walker->IsDead());
    EXPECT_TRUE(shocked) << "it dies electrocuted";
    EXPECT_FALSE(eleven->IsDead());
    EXPECT_LT(At(*eleven).z, 29.0f) << "walked through";
    const float life = grid->GetComponent<PowerGridBullet>()->duarution;
    const float lived = static_cast<float>(scene->time().time - created) + SecondsUntilGone("effect_dianwang", 10);
    EXPECT_NEAR(lived, life, 0.03f);
}

TEST_F(PropEffects, TheFenceHoldsWhoWalksInAndLetsThemAllGoAtOnce) {
    GameObject* fence = PropManager::Instance->CreateCylindricalBullet();
    ASSERT_NE(fence, nullptr);
    fence->position({PropManager::kRoadLineX, 0, 30});
    const float life = fence->GetComponent<FenceBullet>()->duraction;
    Zombie* left = Spawn(kPlain, {-3, 0, 32}, 100, 2.0f);
    Zombie* right = Spawn(kPlain, {3, 0, 33}, 100, 2.0f);
    Zombie* doomed = Spawn(kPlain, {0, 0, 31}, 100, 2.0f);
    Zombie* teleporter = Spawn(kTeleporter, {6, 0, 32}, 100, 2.0f);
    Run(2.0f);
    const auto& held = fence->GetComponent<FenceBullet>()->zombies;
    EXPECT_EQ(held.size(), 3u);
    EXPECT_LT(At(*teleporter).z, 28.5f) << "the teleporting kind walks through";
    const float leftZ = At(*left).z, rightZ = At(*right).z;
    EXPECT_GT(leftZ, 29.0f);
    EXPECT_GT(rightZ, 29.0f);
    // A held zombie that dies is let go.
    doomed->CurHP(0);
    Step(1);
    EXPECT_EQ(held.size(), 2u);
    Run(life - 2.0f - 0.1f);
    EXPECT_NEAR(At(*left).z, leftZ, 0.05f) << "still held";
    EXPECT_NEAR(At(*right).z, rightZ, 0.05f);
    Run(0.2f);
    EXPECT_TRUE(InUse("zhanlan 1").empty());
    Run(0.5f);
    EXPECT_LT(At(*left).z, leftZ - 0.3f) << "both walk on";
    EXPECT_LT(At(*right).z, rightZ - 0.3f);
}

}  // namespace
}  // namespace zp
