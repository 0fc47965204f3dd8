// What the props and the auras do to a zombie: the swamp, fire, frost, the
// pause, a buff whose source goes, and a copy that comes back ordinary.
#include <gtest/gtest.h>

#include "zombies/ZombieFixture.h"

namespace zp {
namespace {

using namespace testing;  // the zombie fixture and its stand-ins

TEST_F(ZombieTest, SwampTakesHalfTheHitPointsInFiveStepsWhileSlowingTheZombie) {
    struct Case {
        int hp;
        std::vector<int> afterEachSecond;
        float slowedUntil;
    };
    // The loss per second is a fifth of half the hit points: 100 gives 50 over five steps, 10 a
    // step. With nothing to take, the swamp lets go at its first step instead of running all five.
    const Case cases[] = {
        {100, {90, 80, 70, 60, 50}, 5.0f},
        {1, {1, 1, 1, 1, 1}, 1.0f},  // half of 1 is nothing: out after the first second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Zombie* zombie = Spawn(c.hp);
        zombie->SetActionType(ActionType::Walk);
        ASSERT_FLOAT_EQ(zombie->agent->speed(), kSpeed);
        zombie->WetlandState();
        EXPECT_TRUE(zombie->wetlandEffect->activeSelf());
        EXPECT_FLOAT_EQ(zombie->agent->speed(), kSpeed * 0.3f);
        // The half second puts each later check midway between two swamp steps, at 1.5, 2.5 and so
        // on, so no check falls on the step it measures.
        Run(0.5f);
        EXPECT_EQ(zombie->CurHP(), c.hp);
        for (std::size_t k = 0; k < c.afterEachSecond.size(); ++k) {
            Run(1.0f);
            const float now = 1.5f + static_cast<float>(k);
            EXPECT_EQ(zombie->CurHP(), c.afterEachSecond[k]) << now;
            const bool slowed = now < c.slowedUntil;
            EXPECT_FLOAT_EQ(zombie->agent->speed(), slowed ? kSpeed * 0.3f : kSpeed) << now;
            EXPECT_EQ(zombie->wetlandEffect->activeSelf(), slowed) << now;
        }
        pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, FireBurnsATwentiethEveryTenthOfASecondAndChars) {
    struct Case {
        int totalHP;
        int loss;
    };
    const Case cases[] = {{100, 5}, {19, 0}};  // under 20 a twentieth is nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalHP);
        Zombie* zombie = Spawn(c.totalHP);
        int deaths = 0;
        zombie->deathEvent.Add([&] { ++deaths; });
        zombie->FireZombie();
        EXPECT_TRUE(zombie->fire->activeSelf());
        EXPECT_EQ(zombie->meshRenderer->material, materials->fire);
        // Two steps of offset keep each check 0.04 s clear of the burn it counts.
        Run(0.04f);
        // Nineteen burns of 5 leave 100 at 5, and the twentieth, run after the loop, kills. With a
        // loss of 0 the zombie outlives the same two seconds.
        for (int tick = 1; tick < 20; ++tick) {
            Run(0.1f);
            ASSERT_EQ(zombie->CurHP(), c.totalHP - tick * c.loss) << tick;
            EXPECT_TRUE(zombie->fire->activeSelf());
            EXPECT_EQ(zombie->meshRenderer->material, materials->fire);
            // Alpha is the share already burnt: after ten burns 50 of 100 are left and alpha is
            // 0.5. A zombie that loses nothing keeps alpha 0.
            const float share = static_cast<float>(zombie->CurHP()) / static_cast<float>(c.totalHP);
            EXPECT_FLOAT_EQ(materials->fire->color().a, 1.0f - share);
            EXPECT_EQ(materials->fire->color().r, 0.0f);
        }
        Run(0.1f);
        EXPECT_EQ(deaths, c.loss > 0 ? 1 : 0);
        EXPECT_EQ(zombie->gameObject()->activeSelf(), c.loss == 0);
        if (c.loss == 0) pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, FrozenZombieStandsStillUntilItsTimeIsUpThenWalksOn) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    Run(0.5f);
    const Vector3 at = zombie->gameObject()->position();
    ASSERT_LT(at.z, kSpawn.z - 0.5f) << "walking";
    zombie->Frozen();
    // The thaw is asked for separately from the freeze. The checks sit on both sides of it: 48
    // steps make 0.96 s, and 3 more pass the second.
    zombie->DelayPlay(1.0f);
    EXPECT_TRUE(zombie->frozenEffect->activeSelf());
    EXPECT_EQ(zombie->meshRenderer->material, materials->frozen);
    Run(0.96f);
    EXPECT_LT(Vector3::Distance(zombie->gameObject()->position(), at), 1e-3f);
    EXPECT_EQ(zombie->zombieAniamtor->speed, 0.0f);
    EXPECT_EQ(zombie->agent->speed(), 0.0f);
    Run(0.06f);
    EXPECT_EQ(zombie->zombieAniamtor->speed, 1.0f);
    EXPECT_FLOAT_EQ(zombie->agent->speed(), kSpeed);
    EXPECT_FALSE(zombie->frozenEffect->activeSelf());
    EXPECT_EQ(zombie->meshRenderer->material, nullptr);
    EXPECT_EQ(zombie->agent->destination(), zombie->target->position());
    Run(0.5f);
    EXPECT_LT(zombie->gameObject()->position().z, at.z - 0.5f);
}

// A freeze's delayed thaw (and a delayed death) belongs to the life that
// asked for it: the copy the pool hands out next keeps its own state.
TEST_F(ZombieTest, ADelayedThawOrDeathNeverReachesTheNextLifeOfTheCopy) {
    struct Case {
        const char* name;
        std::function<void(Zombie&)> lay;     // on the second life
        std::function<bool(Zombie&)> holds;  // still true after the first life's delay
    };
    const Case cases[] = {
        {"frozen",
         [](Zombie& z) { z.Frozen(); },
         [this](Zombie& z) {
             return z.zombieAniamtor->speed == 0.0f && z.frozenEffect->activeSelf() &&
                    z.meshRenderer->material == materials->frozen;
         }},
        {"swamped", [](Zombie& z) { z.WetlandState(); },
         [](Zombie& z) { return std::abs(z.agent->speed() - 0.3f * kSpeed) < 1e-4f; }},
        {"held by a fence", [](Zombie& z) { z.PauseMove(); },
         [](Zombie& z) { return Vector3::Distance(z.agent->destination(), z.gameObject()->position()) < 1e-3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zombie* first = Spawn(100);
        first->SetActionType(ActionType::Walk);
        first->Frozen();
        first->DelayPlay(1.0f);
        first->DelayDeath(1.0f);
        // The death comes before the thaw and the delayed death are due, so both are still pending
        // when the pool hands out the copy.
        first->CurHP(0);  // shot dead while frozen
        Zombie* next = Spawn(100);
        // The test means something only if the pool returns the same copy; a different one could
        // not be reached by the old delays anyway.
        ASSERT_EQ(next, first) << "the same copy";
        next->SetActionType(ActionType::Walk);
        Run(0.3f);
        // The state is laid 0.3 s into the new life and checked at 1.3 s, so the first life's
        // delays of 1 s would fall in between. A stray thaw would restore speed, look and
        // destination; a stray death would bring the hit points to 0.
        c.lay(*next);
        Run(1.0f);
        EXPECT_TRUE(c.holds(*next));
        EXPECT_GT(next->CurHP(), 0);
        next->CurHP(0);
        Run(3.0f);
    }
}

TEST_F(ZombieTest, PauseHoldsTheZombieAndPlayLetsItGo) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    Run(0.5f);
    zombie->Pause();
    const Vector3 at = zombie->gameObject()->position();
    // Holding works by making the zombie's own position its destination; Play has to give the
    // target back.
    EXPECT_EQ(zombie->agent->destination(), at);
    EXPECT_EQ(zombie->zombieAniamtor->speed, 0.0f);
    Run(0.5f);
    EXPECT_LT(Vector3::Distance(zombie->gameObject()->position(), at), 1e-3f);
    zombie->Play();
    EXPECT_EQ(zombie->agent->destination(), zombie->target->position());
    EXPECT_FLOAT_EQ(zombie->agent->speed(), kSpeed);
    EXPECT_EQ(zombie->zombieAniamtor->speed, 1.0f);
    Run(0.5f);
    EXPECT_LT(zombie->gameObject()->position().z, at.z - 0.5f);
}

TEST_F(ZombieTest, TheBuffFallsBackWhenItsSourceIsGone) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    GameObject* aura = scene.CreateObject("Aura");
    // The source is set before the buff is put on, because a step that finds no active source
    // drops the buff.
    zombie->buffSource = aura;
    zombie->ChangeBuff(DoubleSpeedBuff::Instance);
    EXPECT_FLOAT_EQ(zombie->agent->speed(), 2 * kSpeed);
    EXPECT_TRUE(zombie->speedUpEffect->activeSelf());
    EXPECT_EQ(zombie->meshRenderer->material, materials->defense);
    Run(0.5f);
    EXPECT_EQ(zombie->zombieBuff, &DoubleSpeedBuff::Instance);
    // Switching the source off is enough, it need not be destroyed. The next step puts back the
    // null buff, which also restores speed, effect and material.
    aura->SetActive(false);
    scene.Tick(kStep);
    EXPECT_EQ(zombie->zombieBuff, &ZombieNullBuff::Instance);
    EXPECT_FLOAT_EQ(zombie->agent->speed(), kSpeed);
    EXPECT_FALSE(zombie->speedUpEffect->activeSelf());
    EXPECT_EQ(zombie->meshRenderer->material, nullptr);
    // Without any source the buff does not last a step either.
    zombie->buffSource = nullptr;
    zombie->ChangeBuff(DoubleSpeedBuff::Instance);
    scene.Tick(kStep);
    EXPECT_EQ(zombie->zombieBuff, &ZombieNullBuff::Instance);
}

TEST_F(ZombieTest, AZombieReturnedBuffedAndBurningComesBackOrdinary) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    GameObject* aura = scene.CreateObject("Aura");
    zombie->buffSource = aura;
    zombie->ChangeBuff(DoubleSpeedBuff::Instance);
    zombie->WetlandState();
    zombie->Frozen();
    zombie->FireZombie();
    zombie->powerGrid->SetActive(true);
    zombie->CloakingBuffMode();
    zombie->zombieBody->gameObject()->SetActive(false);
    // With the body zone switched off, the blow goes to the head. It takes 18 of the 100 and the
    // fire 5 every tenth of a second, so the zombie is still alive when it is returned and no
    // death clears its state.
    Hit(*zombie, *MakeBullet(9), true);
    Run(0.3f);
    pools->RecycleZombie(zombie->gameObject());

    Zombie* again = Spawn(100);
    ASSERT_EQ(again, zombie);
    const int hp = again->CurHP();
    // Long enough to show a leftover: a carried-over fire would burn about ten times in this
    // second, and a swamp would take a step.
    Run(1.0f);
    for (GameObject* effect : {again->fire.Get(), again->frozenEffect.Get(), again->wetlandEffect.Get(),
                               again->speedUpEffect.Get(), again->powerGrid.Get()}) {
        EXPECT_FALSE(effect->activeSelf()) << effect->name;
    }
    EXPECT_EQ(again->meshRenderer->material, nullptr);
    EXPECT_TRUE(again->meshRenderer->gameObject()->activeSelf());
    EXPECT_EQ(again->zombieBuff, &ZombieNullBuff::Instance);
    EXPECT_TRUE(again->zombieBody->gameObject()->activeSelf());
    EXPECT_TRUE(again->zombieHead->gameObject()->activeSelf());
    EXPECT_EQ(again->CurHP(), hp) << "no fire or swamp carried over";
    EXPECT_EQ(again->GetActionType(), ActionType::Idle);
    // One listener per zone: the earlier life's are gone.
    SpyBullet* bullet = MakeBullet(9);
    // Attack 9 has no spread, so a second listener left on the zone would show as 18 lost instead
    // of 9.
    Hit(*again, *bullet, false);
    EXPECT_EQ(again->CurHP(), hp - 9);
}

}  // namespace
}  // namespace zp
