/*
 * Puts each special zombie kind into the full game scene and checks what sets it apart from a
 * plain one, from jumping between points to splitting in two. A test takes a copy from the object
 * pool through Make or the wave director's CreateZombie, lets time pass with Step and Run, and
 * usually ends the life with CurHP(0). Copies are used again for later lives, so several tests
 * start a second life to see that nothing of the first is carried over. Effects, bombs and coins
 * are counted as the copies out of the pool, so a test that leaves one out would disturb the
 * counts after it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "flow/UIManager.h"
#include "economy/CoinManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "props/Shield.h"
#include "waves/MonsterManager.h"
#include "zombies/KindFixture.h"
#include "zombies/Bloodstain.h"
#include "zombies/ClonedZombie.h"
#include "zombies/CoinZombie.h"
#include "zombies/FlameZombie.h"
#include "zombies/RestoreZombie.h"
#include "zombies/ShieldZombie.h"
#include "zombies/SpeedChangeZombie.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ThrowingZombie.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ThrowingZombieUI.h"

namespace zp {
namespace {

using SpecialZombies = testing::KindFixture;

TEST_F(SpecialZombies, TheTeleporterJumpsThroughFourPointsOfItsRectangleUntouchableBetweenThenWalks) {
    auto* z = Make<TeleportZombie>(6, {0, 0, 32}, 60, 1.5f);
    const Rect r = z->rect;
    ASSERT_EQ(z->positions.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 p = z->positions[i];
        SCOPED_TRACE(i);
        EXPECT_GE(p.x, r.x);
        EXPECT_LE(p.x, r.x + r.width);
        // The fourth point is left out here: its depth is the fixed kLastPointZ, checked after the
        // loop, and it has no next point to compare with. The third is still compared with it, so
        // it may not lie nearer than that.
        if (i < 3) {
            EXPECT_GE(p.z, r.y);
            EXPECT_LE(p.z, r.y + r.height);
            EXPECT_GE(p.z, z->positions[i + 1].z) << "nearer the post each time";
        }
    }
    EXPECT_EQ(z->positions.back().z, TeleportZombie::kLastPointZ);
    EXPECT_EQ(z->GetActionType(), ActionType::Idle);
    // One round from standing at a point to standing at the next. The loop below adds up the same
    // five times, so a new phase in the jump must be added here too.
    const float cycle = z->waitMoveTime + TeleportZombie::kHideEffectTime + TeleportZombie::kHiddenTime +
                        z->waitShowTime + TeleportZombie::kShowEffectTime;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float hidden = z->waitMoveTime + TeleportZombie::kHideEffectTime + 0.1f;
        Run(hidden);
        EXPECT_FALSE(z->zombieBody->gameObject()->activeSelf()) << "hidden: no zone to hit";
        EXPECT_FALSE(z->zombieHead->gameObject()->activeSelf());
        EXPECT_FALSE(z->meshRenderer->gameObject()->activeSelf());
        // Each round runs about 0.04 s over the cycle, so that the zombie is seen just after it
        // shows. The excess adds up to about 0.16 s by the fourth round, when it already walks at
        // 1.5: some 0.24 units, hence the wider 0.3 there.
        Run(cycle - hidden + 0.04f);
        EXPECT_TRUE(z->zombieBody->gameObject()->activeSelf()) << "shown at its point";
        // After the fourth it walks on at once.
        const float near = i < 3 ? 0.05f : 0.3f;
        const Vector3 at = z->gameObject()->position();
        EXPECT_NEAR(at.x, z->positions[i].x, near);
        EXPECT_NEAR(at.z, z->positions[i].z, near);
        EXPECT_EQ(z->PointsLeft(), static_cast<int>(3 - i));
        if (i < 3) {
            EXPECT_EQ(z->GetActionType(), ActionType::Idle);
        }
    }
    EXPECT_EQ(z->GetActionType(), ActionType::Walk) << "after the fourth point it walks";
    EXPECT_FLOAT_EQ(SpeedOf(*z), 1.5f);
    const float zBefore = z->gameObject()->position().z;
    Run(1.0f);
    // Zombies walk towards smaller z. A second at 1.5 covers about 1.5 units, so asking for more
    // than 1 leaves room for getting up to speed.
    EXPECT_LT(z->gameObject()->position().z, zBefore - 1.0f);
    z->CurHP(0);
}

TEST_F(SpecialZombies, TheThrowerThrowsAfterItsCooldownThenStandsAndThrowsOnWithItsBar) {
    UIManager::Instance->gameUI->SetActive(true);  // the battle panel, where the bar shows
    auto* z = Make<ThrowingZombie>(7, {0, 0, 30}, 70, 1.3f);
    z->SetActionType(ActionType::Walk);
    Step(2);
    ASSERT_TRUE(z->zombieUI) << "the attack bar over it";
    GameObject* bar = z->zombieUI->gameObject();
    EXPECT_TRUE(bar->activeInHierarchy());
    // The cooldown has run since the zombie was enabled, so the two steps above already count; the
    // 0.02 of tolerance takes them in. The zombie's own progress and the bar's must agree.
    Run(z->attackCD * 0.5f);
    EXPECT_NEAR(z->ThrowProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(bar->GetComponent<ThrowingZombieUI>()->AttackProgressBar(), 0.5f, 0.02f);
    EXPECT_TRUE(InUse("DuQiPing").empty());
    // Past the end of the cooldown but short of the throw: the attack has begun, the bottle is in
    // the hand and the bomb leaves it only kThrowDelay later.
    Run(z->attackCD * 0.5f + 0.1f);
    EXPECT_EQ(z->GetActionType(), ActionType::Attack);
    EXPECT_TRUE(z->gasbomb->activeSelf()) << "the bottle in its hand";
    Run(ThrowingZombie::kThrowDelay);
    EXPECT_EQ(InUse("DuQiPing").size(), 1u) << "the first bomb, about attackCD after it was enabled";
    EXPECT_FALSE(z->gasbomb->activeSelf());
    EXPECT_EQ(z->GetActionType(), ActionType::Idle);
    EXPECT_EQ(SpeedOf(*z), 0.0f);
    const Vector3 stand = z->gameObject()->position();
    // A full second round of cooldown and delay. The distance from the stand is measured after it,
    // so a walk taken up again between the two throws would show.
    Run(z->attackCD + ThrowingZombie::kThrowDelay + 0.1f);
    EXPECT_EQ(z->Throws(), 2) << "throws on";
    EXPECT_LT(Vector3::Distance(z->gameObject()->position(), stand), 0.05f) << "no longer walks";
    z->Play();  // a dialog closing does not set it walking
    Run(1.0f);
    EXPECT_LT(Vector3::Distance(z->gameObject()->position(), stand), 0.05f);
    z->CurHP(0);
    Step(2);
    EXPECT_FALSE(pool->IsSpawned(bar)) << "the bar goes with its zombie";
}

// The end of a battle hides every bar under the battle panel; a bar hidden
// so never saw its zombie go and stayed out of its pool for good, a copy
// lost per battle (the memory rose battle after battle in a long soak).
TEST_F(SpecialZombies, TheThrowersBarGoesBackToItsPoolAfterTheBattlesEndHidItToo) {
    UIManager::Instance->gameUI->SetActive(true);
    auto* z = Make<ThrowingZombie>(7, {0, 0, 30}, 70, 1.3f);
    Step(2);
    ASSERT_TRUE(z->zombieUI);
    GameObject* bar = z->zombieUI->gameObject();
    // Leaving the battle: the bars hidden, then the zombies taken off the field.
    UIManager::Instance->HideAllHPSlider();
    // The zombie is taken off the field alive, without CurHP(0), so the bar has to find its way
    // back without a death to tell it.
    ObjectPoolManager::Instance->RecycleZombie(z->gameObject());
    Step(2);
    EXPECT_FALSE(pool->IsSpawned(bar)) << "the hidden bar goes back with its zombie";
}

TEST_F(SpecialZombies, TheHealerIsBackToFullInItsRestoreTimeAtLeastAPointAStep) {
    struct Case {
        int total;
        int from;
        float restoreTime;
        int perStep;
    };
    // The step's heal is total / restoreTime * 0.02, but at least 1: 100 / 2 * 0.02 = 1, 10 / 2 *
    // 0.02 = 0.1 raised to 1, and 500 / 1 * 0.02 = 10.
    for (const Case c : {Case{100, 1, 2.0f, 1}, Case{10, 1, 2.0f, 1}, Case{500, 100, 1.0f, 10}}) {
        SCOPED_TRACE(c.total);
        auto* z = Make<RestoreZombie>(8, {0, 0, 30}, c.total, 0.0f, [&](RestoreZombie& r) { r.restoreTime = c.restoreTime; });
        EXPECT_TRUE(z->medicineBox->activeSelf());
        z->CurHP(c.from);
        Step(1);
        EXPECT_EQ(z->CurHP(), c.from + c.perStep);
        // Missing points divided by the step's heal, rounded up: 99 steps, 9 steps and (400 + 9) /
        // 10 = 40 steps for the three cases.
        const int stepsToFull = (c.total - c.from + c.perStep - 1) / c.perStep;
        // One step has run already, so this stops one short of full: in the third case 39 steps
        // give 100 + 390 = 490, and the next step makes 500.
        Step(stepsToFull - 2);
        EXPECT_LT(z->CurHP(), c.total);
        Step(1);
        EXPECT_GE(z->CurHP(), c.total);
        const int full = z->CurHP();
        Step(5);
        EXPECT_EQ(z->CurHP(), full) << "no healing at full";
        // Healing from part way may take only the missing part of restoreTime, plus one step: 99
        // steps are 1.98 s against 2 * 99 / 100 = 1.98 s. The case raised to a point a step is far
        // quicker, 0.18 s against 1.8 s.
        EXPECT_LE(static_cast<float>(stepsToFull) * 0.02f, c.restoreTime * static_cast<float>(c.total - c.from) / c.total + 0.021f);
        z->CurHP(0);
    }
}

// While the wave director holds the field (the loser dialog, an offer) a
// thrower neither fills its bar nor throws; it goes on once let go.
TEST_F(SpecialZombies, TheThrowerHoldsItsThrowWhileTheFieldIsHeld) {
    auto* z = Make<ThrowingZombie>(7, {0, 0, 30}, 70, 1.3f);
    z->SetActionType(ActionType::Walk);
    Run(z->attackCD * 0.9f);  // the first throw nearly due
    MonsterManager::Instance->PauseAllZombie();
    // Long enough for three more throws if the hold did not stop the cooldown.
    Run(z->attackCD * 3.0f);
    EXPECT_EQ(z->Throws(), 0);
    EXPECT_TRUE(InUse("DuQiPing").empty());
    MonsterManager::Instance->PlayAllZombie();
    // Only the last tenth of the cooldown is left to run. A throw within this time shows that the
    // hold kept the progress of 0.9; a cooldown begun again would still be far from its end.
    Run(z->attackCD * 0.1f + ThrowingZombie::kThrowDelay + 0.1f);
    EXPECT_EQ(z->Throws(), 1);
    z->CurHP(0);
}

// Its bar shows while it heals and goes, as any bar does, within 2 s after
// the last change: the heal that made it full.
TEST_F(SpecialZombies, TheHealersBarHidesOnceItIsFullAgain) {
    // 1000 points in 4 s are 5 a step, so the 500 missing ones take 100 steps or 2 s. The check
    // after 1 s therefore falls in the middle of the healing.
    auto* z = Make<RestoreZombie>(8, {0, 0, 30}, 1000, 0.0f, [](RestoreZombie& r) { r.restoreTime = 4.0f; });
    z->CurHP(500);
    // A zombie without a bar and one whose bar is switched off both count as not shown, so the
    // check holds whether the bar is let go or only hidden.
    auto barShown = [&] { return z->hpSlider && z->hpSlider->gameObject()->activeSelf(); };
    Run(1.0f);
    ASSERT_LT(z->CurHP(), z->TotalHP());
    EXPECT_TRUE(barShown()) << "while it heals";
    // Goes step by step to stop right at the heal that fills it, as the 2 s are counted from
    // there. The limit of 500 steps ends the loop if it never fills.
    for (int step = 0; step < 500 && z->CurHP() < z->TotalHP(); ++step) Step(1);
    ASSERT_GE(z->CurHP(), z->TotalHP());
    Run(2.1f);
    EXPECT_FALSE(barShown());
    z->CurHP(0);
}

TEST_F(SpecialZombies, TheSprinterBreaksIntoARunOfThirtyTimesItsSpeedAfterItsWaitAndKeepsIt) {
    auto* z = Make<SpeedChangeZombie>(10, {0, 0, 40}, 50, 0.1f);
    EXPECT_EQ(z->GetActionType(), ActionType::Idle);
    Run(2.0f);
    z->SetActionType(ActionType::Walk);  // the wave director's walk after its idle time
    EXPECT_FLOAT_EQ(SpeedOf(*z), 0.1f);
    // The wait counts from the start of the life, not from the walk order given after 2 s. This
    // stops 0.1 s before its end, and the 0.2 s below carry it 0.1 s past.
    Run(z->waitTime - 2.0f - 0.1f);
    EXPECT_FALSE(z->Running());
    Run(0.2f);
    EXPECT_TRUE(z->Running());
    EXPECT_EQ(z->GetActionType(), ActionType::Run);
    EXPECT_FLOAT_EQ(SpeedOf(*z), 3.0f) << "x30";
    // A later walk order, a freeze's end or a swamp's end keep the run.
    z->SetActionType(ActionType::Walk);
    EXPECT_FLOAT_EQ(SpeedOf(*z), 3.0f);
    z->Frozen();
    EXPECT_EQ(SpeedOf(*z), 0.0f);
    z->Play();
    EXPECT_FLOAT_EQ(SpeedOf(*z), 3.0f);
    const float zBefore = z->gameObject()->position().z;
    Run(1.0f);
    // At 3 units a second it covers about 3; at its first speed it would make only 0.1, so the
    // bound of 2.5 tells the two apart clearly.
    EXPECT_LT(z->gameObject()->position().z, zBefore - 2.5f);
    z->CurHP(0);
    // A new life crawls first again.
    auto* again = Make<SpeedChangeZombie>(10, {0, 0, 40}, 50, 0.1f);
    EXPECT_FALSE(again->Running());
    // The pool may hand out the copy that has just run, so both the run itself and the speed must
    // start over with InitZombie.
    EXPECT_FLOAT_EQ(again->moveSpeed, 0.1f);
    again->CurHP(0);
}

// A bullet that reaches the shield sets it off as a prop, besides what it
// does to the zombie's zones behind it.
TEST_F(SpecialZombies, TheShieldTakesThreeBulletsThenBreaksAndComesBackWithTheNextLife) {
    auto* z = Make<ShieldZombie>(9, {0, 0, 30}, 70, 0.0f);
    Shield* shield = z->shield.Get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->HP(), 3);
    EXPECT_TRUE(shield->gameObject()->activeInHierarchy());
    // The bullets are placed at the shield's own height so that they meet it. The zombie has speed
    // 0 and stays behind it for all three.
    const float shieldHeight = shield->gameObject()->position().y;
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        testing::StillBullet(*pools, {0, shieldHeight, 22});
        Step(2);
        EXPECT_EQ(shield->HP(), 3 - hit);
        Run(0.3f);
    }
    EXPECT_FALSE(shield->gameObject()->activeSelf()) << "broken on the third";
    EXPECT_EQ(InUse("effect_pingzhangsui").size(), 1u);
    z->NormalMode();  // the ordinary look coming back leaves it broken
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    z->CurHP(0);
    Run(1.0f);
    auto* next = Make<ShieldZombie>(9, {0, 0, 30}, 70, 0.0f);
    // The checks below still use the shield pointer of the first life. They say something about
    // the new life only if the pool gave out the same copy.
    ASSERT_EQ(next, z) << "the same copy, a new life";
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    EXPECT_EQ(shield->HP(), 3);
    next->CurHP(0);
}

TEST_F(SpecialZombies, TheCoinZombiePaysThreeCoinsOnlyForAHeadShotKill) {
    CoinManager& coins = *CoinManager::Instance;
    const int share = coins.GetHeadShotCoin();
    // With a share of 0 the sum at the end would come out right however many coins were paid.
    ASSERT_GT(share, 0);
    struct Case {
        bool head;
        int coins;
    };
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.head);
        // The total runs on from case to case, so only the difference from here belongs to this
        // zombie.
        const int before = coins.shotHead;
        auto* z = Make<CoinZombie>(13, {1, 0, 30}, 10, 0.0f);
        Step(1);
        // Taken before the hit: 100 against 10 hit points kills at once, and the coins are
        // measured from where the body was then.
        const Vector3 body = z->zombieBody->gameObject()->position();
        Bullet* bullet = MakeBullet(100);
        if (c.head) {
            z->zombieHead->Hit(*bullet);
        } else {
            z->zombieBody->Hit(*bullet);
        }
        EXPECT_TRUE(z->IsDead());
        const std::vector<GameObject*> dropped = InUse("CoinEffect");
        ASSERT_EQ(static_cast<int>(dropped.size()), c.coins);
        // The order in which the pool lists its copies is not part of the rule, so the offsets are
        // sorted before they are compared with -5, 0 and 5.
        std::vector<float> xs;
        for (GameObject* coin : dropped) xs.push_back(coin->position().x - body.x);
        std::sort(xs.begin(), xs.end());
        if (c.coins == 3) {
            EXPECT_NEAR(xs[0], -5.0f, 0.01f);
            EXPECT_NEAR(xs[1], 0.0f, 0.01f);
            EXPECT_NEAR(xs[2], 5.0f, 0.01f);
        }
        Run(4.0f);
        EXPECT_TRUE(InUse("CoinEffect").empty()) << "every coin arrived and went back";
        // Read once the coins are gone: each has added one share, so a head shot brings 3 * share
        // and a body shot nothing.
        EXPECT_EQ(coins.shotHead - before, c.coins * share);
        bullet->Hide();
    }
}

TEST_F(SpecialZombies, TheBurningZombieLeavesABonfireThatSetsExactlyOneAlightButNoneAtThePost) {
    auto* flame = Make<FlameZombie>(11, {0, 0, 30}, 90, 0.0f);
    EXPECT_TRUE(flame->flameBodyEffect->activeSelf());
    flame->CurHP(0);
    GameObject* bonfire = Only("effect_huoyandui");
    ASSERT_NE(bonfire, nullptr);
    // It died at z 30, and the death moves a zombie back by 2, so the fire stands at 32 and not
    // where the last step was made.
    EXPECT_NEAR(bonfire->position().z, 32.0f, 0.05f) << "where the death left it";
    // The two start 2 and 3 units behind the fire at the same speed, so the first gets there
    // earlier. It takes the fire with it, and the second passes the spot unlit.
    Zombie* first = Spawn(1, {0, 0, 34}, 100, 2.0f);
    Zombie* second = Spawn(1, {0.6f, 0, 35}, 100, 2.0f);
    Run(1.5f);
    EXPECT_TRUE(first->fire->activeSelf());
    EXPECT_FALSE(second->fire->activeSelf());
    EXPECT_TRUE(InUse("effect_huoyandui").empty());
    first->CurHP(0);
    second->CurHP(0);

    // One that reaches the post hurts the player and leaves no fire there.
    scene->Find("Player")->SetActive(true);
    auto* over = Make<FlameZombie>(11, {0, 0, 7}, 90, 3.0f);
    over->SetActionType(ActionType::Walk);
    // At speed 3 it can cover 9 units in this time, more than the 7 from its start to z 0, so the
    // post is reached within the run.
    Run(3.0f);
    EXPECT_TRUE(over->IsDead() || !over->gameObject()->activeSelf());
    EXPECT_TRUE(over->isOver);
    EXPECT_TRUE(InUse("effect_huoyandui").empty());
    // Its next life decides anew.
    auto* again = Make<FlameZombie>(11, {0, 0, 30}, 90, 0.0f);
    EXPECT_FALSE(again->isOver);
    again->CurHP(0);
    // The bonfire is left out only where isOver is set, so one copy here shows that the flag of
    // the earlier life was cleared.
    EXPECT_EQ(InUse("effect_huoyandui").size(), 1u);
}

TEST_F(SpecialZombies, TheSplitterSplitsIntoTwoHalvesThatCountInTheProgressWithNoOrdinaryDeath) {
    MonsterManager& waves = *MonsterManager::Instance;
    Zombie* splitter = waves.CreateZombie(Rect{0, 30, 0.1f, 0.1f}, 12);
    ASSERT_NE(splitter, nullptr);
    ASSERT_NE(dynamic_cast<ClonedZombie*>(splitter), nullptr);
    // The test enters the zombie in the director's list itself. The size of 2 after the death then
    // means that the splitter left the list and its two halves joined it.
    waves.zombies.Add(splitter);
    waves.currentNumber = 1;  // a wave has begun: deaths count
    Step(1);
    const Vector3 at = splitter->gameObject()->position();
    const Vector3 scale = splitter->gameObject()->localScale();
    const int total = splitter->TotalHP();
    splitter->CurHP(0);
    // No step has run since the death: the splitter must be gone and its halves there within the
    // CurHP call itself.
    EXPECT_FALSE(splitter->gameObject()->activeSelf());
    EXPECT_EQ(splitter->gameObject()->position(), at) << "no shift back";
    EXPECT_TRUE(InUse("effect_sui01").empty()) << "no burst";
    EXPECT_TRUE(InUse("effect_xuehen").empty()) << "no stain";
    GameObject* split = Only("effect_fenlie");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->localScale(), scale);
    ASSERT_EQ(waves.zombies.size(), 2u);
    EXPECT_EQ(waves.cloneTotal, 2);
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    ASSERT_NE(level, nullptr);
    // The halves raise the total by 2 while the splitter counts as one death. With a level of 10
    // the progress is 1 - 1 / 12 now and 1 - 3 / 12 once both halves are dead as well.
    const float denominator = static_cast<float>(level->CountTotal()) + 2.0f;
    EXPECT_FLOAT_EQ(waves.GameProgress(), 1.0f - 1.0f / denominator);
    for (std::size_t i = 0; i < 2; ++i) {
        Zombie* clone = waves.zombies[i];
        EXPECT_EQ(clone->gameObject()->name, "Zombie12_Clone");
        // Whole-number division: an odd total loses its last point in each half, as 91 gives 45.
        EXPECT_EQ(clone->TotalHP(), total / 2);
        EXPECT_EQ(clone->gameObject()->localScale(), scale / 2.0f);
    }
    Run(0.6f);
    EXPECT_TRUE(InUse("effect_fenlie").empty()) << "its animation's end took it back";
    // Goes over a copy of the list, as each death in the loop changes the list itself.
    for (Zombie* clone : waves.zombies.Snapshot()) {
        EXPECT_EQ(clone->GetActionType(), ActionType::Walk) << "walking after its jump";
        clone->CurHP(0);
    }
    EXPECT_FLOAT_EQ(waves.GameProgress(), 1.0f - 3.0f / denominator);
}

// A half shot as it leaves its maker goes back to the pool at once; the
// next split, while that jump would still be on its way, takes the copy out
// again. Its jump ended with the life it belonged to: the copy comes out
// where it fell, on the road, and walks when its own jump lands.
TEST_F(SpecialZombies, AHalfShotAsItJumpsTakesItsJumpWithIt) {
    MonsterManager& waves = *MonsterManager::Instance;
    waves.currentNumber = 1;
    auto splitter = [&](float x) {
        Zombie* z = waves.CreateZombie(Rect{x, 30, 0.1f, 0.1f}, 12);
        waves.zombies.Add(z);
        return z;
    };
    auto halves = [&] {
        // New halves join the list at its end, so the last two belong to the latest split. This
        // holds only when it is called before another zombie is added.
        const std::vector<Zombie*> all = waves.zombies.Snapshot();
        return std::vector<Zombie*>(all.end() - 2, all.end());
    };
    Zombie* one = splitter(0.0f);
    Zombie* two = splitter(-3.0f);
    Run(2.5f);
    one->CurHP(0);
    Step(1);
    Zombie* shot = halves()[0];
    shot->CurHP(0);
    // The first jump is now about 0.22 s old, which is still well before it would land.
    Run(0.2f);
    // Emptied here so that the search below sees only what the second split logs.
    Log::Clear();
    two->CurHP(0);
    const std::vector<Zombie*> next = halves();
    // The test rests on the pool giving the shot copy out again; without that there would be no
    // old jump to carry over.
    ASSERT_TRUE(next[0] == shot || next[1] == shot) << "the copy shot is used again";
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "no navigation mesh"));
    // A jump lands between 0.4 and 0.6 s after its split. The old one, 0.22 s ahead, would land by
    // 0.38 s from here at the latest, so a half that already walks at this point was set walking
    // by the jump of its former life.
    Run(0.4f);
    for (Zombie* half : next) EXPECT_EQ(half->GetActionType(), ActionType::Idle) << "still in its own jump";
    Run(0.2f);
    for (Zombie* half : next) {
        EXPECT_EQ(half->GetActionType(), ActionType::Walk);
        EXPECT_TRUE(half->agent->isOnNavMesh());
    }
}

TEST_F(SpecialZombies, AStainGoesExactlyItsDelayAfterTheDeath) {
    Zombie* z = Spawn(1, {0, 0, 30});
    z->CurHP(0);
    GameObject* stain = Only("effect_xuehen");
    ASSERT_NE(stain, nullptr);
    const float delay = stain->GetComponent<Bloodstain>()->delayeTime;
    // The delay is read from the stain itself. Time goes in steps of 0.02 s, so the tolerance
    // allows one step and a little rounding.
    EXPECT_NEAR(SecondsUntilGone("effect_xuehen", 10.0f), delay, 0.021f);
}

}  // namespace
}  // namespace zp
