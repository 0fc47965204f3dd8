// A zombie's life: where it walks first, its actions, its scaled values, every
// way of dying and the coin a head shot kill drops.
#include <gtest/gtest.h>

#include "zombies/ZombieFixture.h"

namespace zp {
namespace {

using namespace testing;  // the zombie fixture and its stand-ins

TEST_F(ZombieTest, EnablingPicksTheNearestDestinationAndStandsIdle) {
    const std::pair<float, int> cases[] = {{-5.0f, 0}, {5.0f, 1}, {0.0f, 0}};  // a tie keeps the first
    const auto& points = DestinationManager::Instance->transforms;
    for (auto [x, expected] : cases) {
        SCOPED_TRACE(x);
        Zombie* zombie = Spawn(100, 1, {x, 0, 20});
        zombie->SetActionType(ActionType::Walk);
        // Enabled again where it stands now.
        pools->RecycleZombie(zombie->gameObject());
        ASSERT_EQ(Spawn(100, 1, {x, 0, 20}), zombie);
        EXPECT_EQ(zombie->target, points[static_cast<std::size_t>(expected)].Get());
        EXPECT_EQ(zombie->agent->destination(), zombie->target->position());
        EXPECT_EQ(zombie->GetActionType(), ActionType::Idle);
        EXPECT_EQ(zombie->zombieBuff, &ZombieNullBuff::Instance);
        EXPECT_EQ(zombie->agent->speed(), 0.0f);
        EXPECT_EQ(zombie->shootPositon, Camera::Main()->gameObject());
        const float blend = zombie->zombieAniamtor->GetFloat("Walk");
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 1.0f);
        pools->RecycleZombie(zombie->gameObject());
    }
    Zombie unused;
    EXPECT_EQ(unused.zombieBuff, &ZombieBuff::Plain()) << "a new zombie holds a plain strategy";
    EXPECT_NE(unused.zombieBuff, &ZombieNullBuff::Instance);
}

TEST_F(ZombieTest, EachActionFiresItsTriggerOnce) {
    Zombie* zombie = Spawn(100);
    Animator* animator = zombie->zombieAniamtor.Get();
    std::vector<ActionType> raised;
    zombie->actionTypeChangeEvent.Add([&](ActionType action) { raised.push_back(action); });
    for (ActionType action : kActions) {
        SCOPED_TRACE(ActionTypeName(action));
        zombie->SetActionType(action == ActionType::Idle ? ActionType::Walk : ActionType::Idle);
        scene.Tick(kStep);  // the animator takes up the trigger
        raised.clear();
        zombie->SetActionType(action);
        zombie->SetActionType(action);
        EXPECT_EQ(raised, std::vector<ActionType>{action});
        for (ActionType other : kActions) {
            EXPECT_EQ(animator->IsTriggerSet(ActionTypeName(other)), other == action) << ActionTypeName(other);
        }
        if (action == ActionType::Walk) {
            EXPECT_FLOAT_EQ(zombie->agent->speed(), kSpeed);
        }
        if (action == ActionType::Idle) {
            EXPECT_EQ(zombie->agent->speed(), 0.0f);
        }
        scene.Tick(kStep);
    }
    scene.Tick(kStep);
    zombie->SetActionType(ActionType::Null);
    for (ActionType other : kActions) EXPECT_FALSE(animator->IsTriggerSet(ActionTypeName(other)));
}

TEST_F(ZombieTest, InitZombieTruncatesTheScaledValues) {
    struct Case {
        int hp;
        int hurt;
        float hpAddition;
        float hurtAddition;
        int totalHP;
        int scaledHurt;
    };
    const Case cases[] = {{40, 1, 1.04f, 1.05f, 41, 1}, {25, 3, 1.5f, 1.5f, 37, 4}, {160, 2, 1.0f, 1.0f, 160, 2}};
    Zombie* zombie = Spawn();
    for (const Case& c : cases) {
        zombie->InitZombie(ZombieConfig(103, 3, c.hp, 1.25f, c.hurt, 1.4f, {3}), c.hpAddition, c.hurtAddition);
        EXPECT_EQ(zombie->TotalHP(), c.totalHP);
        EXPECT_EQ(zombie->CurHP(), c.totalHP);
        EXPECT_EQ(zombie->hurt, c.scaledHurt);
        EXPECT_EQ(zombie->qiality, 3);
        EXPECT_EQ(zombie->moveSpeed, 1.25f);
        EXPECT_FALSE(zombie->hpSlider) << "no bar from setting up";
    }
}

TEST_F(ZombieTest, InitZombieStopsScaledValuesAtThe32BitEdge) {
    struct Case {
        int hp;
        int hurt;
        float hpAddition;
        float hurtAddition;
    };
    // In single precision 2147483647 is 2^31, one past the largest int.
    const Case cases[] = {{2147483647, 2147483647, 1.0f, 1.0f}, {40, 1, 1e38f, 3e38f}};
    Zombie* zombie = Spawn();
    for (const Case& c : cases) {
        zombie->InitZombie(ZombieConfig(103, 3, c.hp, 1.25f, c.hurt, 1.4f, {3}), c.hpAddition, c.hurtAddition);
        EXPECT_EQ(zombie->TotalHP(), 2147483647);
        EXPECT_EQ(zombie->hurt, 2147483647);
    }
}

TEST_F(ZombieTest, EveryWayOfDyingRunsTheDeathOnceAndReturnsToThePool) {
    struct Case {
        const char* name;
        std::function<void(ZombieTest&, Zombie&)> kill;
    };
    const Case cases[] = {
        {"hit points", [](ZombieTest&, Zombie& z) { z.CurHP(0); }},
        {"blast", [](ZombieTest&, Zombie& z) { z.Blast({1, 0, 1}); }},
        {"power grid", [](ZombieTest&, Zombie& z) { z.PowerGrid(); }},
        {"delayed", [](ZombieTest& t, Zombie& z) {
             z.DelayDeath(0.5f);
             t.Run(0.4f);
             EXPECT_TRUE(z.gameObject()->activeSelf());
             t.Run(0.2f);
         }},
        {"body shot", [](ZombieTest& t, Zombie& z) { Hit(z, *t.MakeBullet<SpyRepelBullet>(200), false); }},
        {"head shot", [](ZombieTest& t, Zombie& z) { Hit(z, *t.MakeBullet(200), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zombie* zombie = Spawn(100);
        zombie->SetActionType(ActionType::Walk);
        GameObject* portal = scene.CreateObject("Portal");
        zombie->particlePortal = portal;
        Run(0.2f);
        zombie->SetActionType(ActionType::Idle);
        // The wave director listens after the zombie; its listener still runs.
        int deaths = 0;
        ActionType actionAtDeath = ActionType::Null;
        zombie->deathEvent.Add([&] {
            ++deaths;
            actionAtDeath = zombie->GetActionType();
        });
        const Vector3 before = zombie->gameObject()->position();
        c.kill(*this, *zombie);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(actionAtDeath, ActionType::Death);
        EXPECT_FALSE(zombie->gameObject()->activeSelf());
        EXPECT_FALSE(pool->IsSpawned(zombie->gameObject()));
        const Vector3 after = zombie->gameObject()->position();
        EXPECT_NEAR(after.z - before.z, 2.0f, 1e-4f) << "moved back for the burst, not knocked back";
        EXPECT_FALSE(portal->activeSelf());
        EXPECT_TRUE(zombie->deathEvent.Empty());
        EXPECT_FALSE(zombie->hpSlider);
        EXPECT_EQ(scene.routines().activeCount(zombie), 0u);
        const std::vector<GameObject*> bursts = InUse("effect_sui01");
        const std::vector<GameObject*> stains = InUse("effect_xuehen");
        ASSERT_EQ(bursts.size(), 1u);
        ASSERT_EQ(stains.size(), 1u);
        EXPECT_EQ(bursts[0]->position(), after + Vector3(0, 3, 0));
        EXPECT_EQ(stains[0]->position(), Vector3(after.x, 0.5f, after.z));
        zombie->CurHP(0);
        EXPECT_EQ(deaths, 1) << "a second zero finds no listeners";
        Run(3.0f);  // the burst and the stain go back
    }
}

TEST_F(ZombieTest, AHeadShotKillDropsOneCoinThatPaysOnArrivalABodyKillNone) {
    ASSERT_GT(HeadShotCoin(), 0);
    struct Case {
        bool head;
        const char* sound;
        int coinsDropped;
    };
    const Case cases[] = {{true, "PlayHeadShot", 1}, {false, "PlayZombieDeath", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        const int before = GameData::playerInfo.playerCoins;
        const int shotHead = coins->shotHead;
        if (explodeHead->number) explodeHead->number->text.clear();
        sounds.clear();
        Zombie* zombie = Spawn(10);
        Hit(*zombie, *MakeBullet(40), c.head);
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
        const std::vector<GameObject*> dropped = InUse("CoinEffect");
        ASSERT_EQ(static_cast<int>(dropped.size()), c.coinsDropped);
        EXPECT_EQ(explodeHead->number->text, c.head ? "X" + std::to_string(HeadShotCoin()) : "");
        if (c.head) {
            const Vector3 body = zombie->zombieBody->gameObject()->position();
            EXPECT_EQ(dropped[0]->position(), Vector3(body.x, 1.55f, body.z));
            EXPECT_EQ(dropped[0]->localScale(), Vector3::One());
        }
        // It waits 0.3 s, then flies for 0.8 s.
        Run(1.0f);
        EXPECT_EQ(GameData::playerInfo.playerCoins, before) << "not before the coin arrives";
        Run(0.2f);
        const int paid = c.head ? HeadShotCoin() : 0;
        EXPECT_EQ(GameData::playerInfo.playerCoins, before + paid);
        EXPECT_EQ(coins->shotHead, shotHead + paid);
        EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo()).playerCoins, before + paid);
        EXPECT_TRUE(InUse("CoinEffect").empty()) << "the coin went back";
        Run(1.0f);
        EXPECT_EQ(GameData::playerInfo.playerCoins, before + paid) << "paid once";
    }
}

// The last zombie of a wave: its death starts the next wave, which may take
// this very copy from the pool again before the killing blow is done.
TEST_F(ZombieTest, AKillingBlowOnACopyTakenAgainInItsDeathPaysOnceAndLeavesTheNewLifeAlone) {
    const Vector3 nextSpawn{4, 0, 30};
    struct Case {
        bool head;
        const char* sound;
        int coinsDropped;
    };
    const Case cases[] = {{true, "PlayHeadShot", 1}, {false, "PlayZombieDeath", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Zombie* zombie = Spawn(10);
        int oldLifeDeaths = 0, newLifeDeaths = 0;
        Zombie* again = nullptr;
        zombie->deathEvent.Add([&] {
            ++oldLifeDeaths;
            again = Spawn(100, 1, nextSpawn);
            again->deathEvent.Add([&] { ++newLifeDeaths; });
        });
        sounds.clear();
        Hit(*zombie, *MakeBullet(40), c.head);
        ASSERT_EQ(again, zombie) << "the pool handed out the same copy";
        EXPECT_EQ(oldLifeDeaths, 1);
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << "the kill counts as a kill";
        EXPECT_EQ(static_cast<int>(InUse("CoinEffect").size()), c.coinsDropped);
        // The new life: where it was placed, full, not knocked back, with its own listeners only.
        EXPECT_EQ(again->gameObject()->position(), nextSpawn);
        EXPECT_EQ(again->CurHP(), 100);
        EXPECT_FALSE(again->IsDead());
        EXPECT_EQ(again->deathEvent.Count(), 2u) << "its own death handler and the new listener";
        again->CurHP(0);
        EXPECT_EQ(newLifeDeaths, 1);
        EXPECT_EQ(oldLifeDeaths, 1);
        EXPECT_FALSE(again->gameObject()->activeSelf());
        Run(3.0f);  // effects and coins go back
    }
}

// Once dead, a zombie is past every blow: a burning flame, a second pellet or
// a late head shot neither kill it again nor pay.
TEST_F(ZombieTest, HitPointsReachingZeroRaiseTheDeathOnceALife) {
    Zombie* zombie = Spawn(100);
    int deaths = 0, halves = 0;
    zombie->deathEvent.Add([&] { ++deaths; });
    Connection half = zombie->halfEvent.Connect([&] { ++halves; });
    zombie->CurHP(-54);
    EXPECT_TRUE(zombie->IsDead());
    sounds.clear();
    const int coinsBefore = GameData::playerInfo.playerCoins;
    zombie->zombieBuff->OnHeadHurt(*zombie, *MakeBullet(40));
    zombie->zombieBuff->OnBodyHurt(*zombie, *MakeBullet(40));
    zombie->CurHP(-700);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(halves, 1);
    EXPECT_TRUE(sounds.empty()) << "no kill sound for a zombie already dead";
    EXPECT_TRUE(InUse("CoinEffect").empty());
    EXPECT_FALSE(zombie->hpSlider) << "no bar for a dead zombie";
    Run(1.0f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, coinsBefore);
    // Handed out again, it lives and dies anew.
    Zombie* again = Spawn(100);
    ASSERT_EQ(again, zombie);
    EXPECT_FALSE(again->IsDead());
    again->deathEvent.Add([&] { ++deaths; });
    again->CurHP(0);
    EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace zp
