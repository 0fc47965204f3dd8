/*
 * Checks what a zombie gains and loses as it crosses the auras of buff carriers that speed it up,
 * make it invincible or hide it. A test places a carrier and a subject, steps the scene until the
 * overlap is noticed, then reads the subject's buff, look, speed or hit points. Buff strategies
 * are shared instances, so comparing pointers tells which one is in force. MoveTo steps the scene
 * itself, but after placing zombies a test must step before it reads a buff. What a test placed is
 * killed before it ends.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "player/Bullet.h"
#include "presentation/MaterialManager.h"
#include "presentation/TextManager.h"
#include "zombies/BuffComponent.h"
#include "zombies/BuffZombie.h"
#include "zombies/KindFixture.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

constexpr int kSpeedAura = 14, kInvincibleAura = 15, kInvisibleAura = 16;

class ZombieAuras : public testing::KindFixture {
protected:
    // An aura carrier standing at `at`.
    BuffZombie* Carrier(int model, Vector3 at) { return Make<BuffZombie>(model, at, 120, 0.0f); }

    // An ordinary zombie standing (Idle, as at its spawn) at `at`.
    Zombie* Walker(Vector3 at, float speed = 0.5f) {
        Zombie* z = Make<Zombie>(1, at, 100, speed);
        z->SetActionType(ActionType::Idle);
        return z;
    }

    // Object and agent are moved together, so the agent does not carry on from its old place. The
    // two steps let the aura report the enter or leave before the caller's next check.
    void MoveTo(Zombie& z, Vector3 at) {
        z.gameObject()->position(at);
        z.agent->Warp(at);
        Step(2);
    }

    static bool Cloaked(const Zombie& z) { return !z.meshRenderer->gameObject()->activeSelf(); }
    // Compares with the one shared material, so a copy with the same look would not count.
    static bool Gilded(const Zombie& z) { return z.meshRenderer->material == MaterialManager::Instance->invincible; }
};

TEST_F(ZombieAuras, EachAuraLendsItsBuffOnEnteringAndTakesItBackOnLeaving) {
    struct Case {
        int model;
        const ZombieBuff* buff;
        const char* badge;
    };
    const Case cases[] = {{kSpeedAura, &ZombieSpeedUpBuff::Instance, "AcceleratedBuff"},
                          {kInvincibleAura, &ZombieInvincibleBuff::Instance, "InvincibleBuff"},
                          {kInvisibleAura, &ZombieCloakingBuff::Instance, "InvisibleBuff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        BuffZombie* carrier = Carrier(c.model, {0, 0, 30});
        // At x 9 the walker is out of the carrier's reach and at x 2 within it, so the two moves
        // below cross the edge once each way.
        Zombie* z = Walker({9, 0, 30});
        Step(2);
        ASSERT_TRUE(carrier->zombieUI) << "its badge";
        EXPECT_EQ(carrier->zombieUI->name, c.badge);
        EXPECT_EQ(z->zombieBuff, &ZombieNullBuff::Instance);
        EXPECT_EQ(carrier->zombieBuff, &ZombieNullBuff::Instance) << "never by its own aura";

        MoveTo(*z, {2, 0, 30});
        EXPECT_EQ(z->zombieBuff, c.buff);
        EXPECT_EQ(z->buffSource, carrier->buffObject.Get());
        if (c.model == kSpeedAura) {
            EXPECT_TRUE(z->speedUpEffect->activeSelf());
            EXPECT_EQ(z->GetActionType(), ActionType::Walk) << "even out of its spawn idle";
            EXPECT_FLOAT_EQ(z->agent->speed(), 1.0f) << "twice its speed";
        } else if (c.model == kInvincibleAura) {
            EXPECT_TRUE(Gilded(*z));
            EXPECT_EQ(z->agent->speed(), 0.0f) << "still standing";
        } else {
            EXPECT_TRUE(Cloaked(*z));
            EXPECT_TRUE(z->cloakEffect->activeSelf()) << "a shimmer where it stands";
            EXPECT_TRUE(z->zombieBody->gameObject()->activeInHierarchy()) << "still hittable";
        }

        // Just x changes: a sped-up zombie has been walking along z since it entered, so its
        // present z is kept.
        MoveTo(*z, {9, 0, z->gameObject()->position().z});
        EXPECT_EQ(z->zombieBuff, &ZombieNullBuff::Instance);
        EXPECT_FALSE(z->buffSource);
        EXPECT_FALSE(z->speedUpEffect->activeSelf());
        EXPECT_FALSE(Cloaked(*z));
        EXPECT_FALSE(Gilded(*z));
        if (c.model == kSpeedAura) {
            EXPECT_EQ(z->GetActionType(), ActionType::Walk) << "walks on";
            EXPECT_FLOAT_EQ(z->agent->speed(), 0.5f) << "at its own speed";
        }
        // Taken before the kill, so the check does not rest on the carrier still holding its
        // badge.
        GameObject* badge = carrier->zombieUI.Get();
        carrier->CurHP(0);
        EXPECT_FALSE(pool->IsSpawned(badge)) << "the badge goes with its carrier";
        // Clears the field, since the next case uses the same spots.
        z->CurHP(0);
    }
}

TEST_F(ZombieAuras, InOverlappingAurasTheLatestEnteredWinsAndLeavingAnyEndsTheBuff) {
    BuffZombie* speed = Carrier(kSpeedAura, {-3, 0, 30});
    BuffZombie* guard = Carrier(kInvincibleAura, {3, 0, 30});
    // Speed 0 keeps the walker on its mark even when the speed aura sets it walking. At x -6.5 it
    // is 3.5 from the speed carrier and 9.5 from the other; at x 0 it is 3 from both.
    Zombie* z = Walker({-6.5f, 0, 30}, 0.0f);
    Step(2);
    EXPECT_EQ(speed->zombieBuff, &ZombieNullBuff::Instance) << "carriers never buff each other";
    EXPECT_EQ(guard->zombieBuff, &ZombieNullBuff::Instance);
    EXPECT_EQ(z->zombieBuff, &ZombieSpeedUpBuff::Instance) << "in the speed aura alone";
    MoveTo(*z, {0, 0, 30});
    EXPECT_EQ(z->zombieBuff, &ZombieInvincibleBuff::Instance) << "the latest entered wins";
    EXPECT_EQ(z->buffSource, guard->buffObject.Get());
    // Now 3.5 from the guard and 9.5 from the speed carrier. The walker never left the guard's
    // aura, so no new enter comes to hand that buff back.
    MoveTo(*z, {6.5f, 0, 30});
    EXPECT_EQ(z->zombieBuff, &ZombieNullBuff::Instance) << "leaving the speed aura ends the buff, though it stands in the other";
    MoveTo(*z, {0, 0, 30});
    EXPECT_EQ(z->zombieBuff, &ZombieSpeedUpBuff::Instance) << "back into the speed aura";
    MoveTo(*z, {-6.5f, 0, 30});
    EXPECT_EQ(z->zombieBuff, &ZombieNullBuff::Instance);
    MoveTo(*z, {0, 0, 30});
    EXPECT_EQ(z->zombieBuff, &ZombieInvincibleBuff::Instance);
    // The carrier of the buff it has dies: ordinary again in the same step.
    guard->CurHP(0);
    EXPECT_EQ(z->zombieBuff, &ZombieNullBuff::Instance);
    EXPECT_FALSE(Gilded(*z));
    speed->CurHP(0);
    z->CurHP(0);
}

TEST_F(ZombieAuras, AnInvincibleZombieShowsZeroForBulletsButPropsStillKillIt) {
    BuffZombie* guard = Carrier(kInvincibleAura, {0, 0, 30});
    Zombie* z = Walker({2, 0, 30});
    Step(2);
    ASSERT_EQ(z->zombieBuff, &ZombieInvincibleBuff::Instance);
    TextManager& text = *TextManager::Instance;
    for (const bool head : {true, false}) {
        SCOPED_TRACE(head);
        const int shown = text.shownCount;
        // An attack of 500 against 100 hit points would kill at once if the buff let any real
        // share of it through.
        Bullet* bullet = MakeBullet(500);
        if (head) {
            z->zombieHead->Hit(*bullet);
        } else {
            z->zombieBody->Hit(*bullet);
        }
        EXPECT_EQ(text.shownCount, shown + 1);
        EXPECT_EQ(text.lastText, "0");
        EXPECT_EQ(text.lastHeadShot, head);
        EXPECT_EQ(z->CurHP(), 100);
        bullet->Hide();
    }
    z->PowerGrid();
    EXPECT_TRUE(z->IsDead()) << "the power grid is no bullet";
    guard->CurHP(0);
}

TEST_F(ZombieAuras, ACloakedZombieIsHitAndShownForGood) {
    BuffZombie* veil = Carrier(kInvisibleAura, {0, 0, 30});
    Zombie* z = Walker({2, 0, 30});
    Step(2);
    ASSERT_TRUE(Cloaked(*z));
    // An attack below 10 has no random spread, so 100 - 9 is exactly 91.
    Bullet* bullet = MakeBullet(9);
    z->zombieBody->Hit(*bullet);
    EXPECT_EQ(z->CurHP(), 91) << "the ordinary damage";
    EXPECT_FALSE(Cloaked(*z)) << "seen at the first hit";
    EXPECT_FALSE(z->cloakEffect->activeSelf());
    Step(10);
    EXPECT_FALSE(Cloaked(*z)) << "and stays seen while in the aura";
    EXPECT_EQ(z->zombieBuff, &ZombieCloakingBuff::Instance);
    bullet->Hide();
    veil->CurHP(0);
    z->CurHP(0);
}

TEST_F(ZombieAuras, TheTeleporterInASpeedAuraShowsTheLookAndKeepsItsOwnMovement) {
    BuffZombie* speed = Carrier(kSpeedAura, {0, 0, 30});
    // The same aura sets an ordinary zombie walking at twice its speed; this kind takes the buff
    // and its effect but has to stay idle at speed 0.
    auto* t = Make<TeleportZombie>(6, {2, 0, 30}, 60, 1.5f);
    Step(2);
    EXPECT_EQ(t->zombieBuff, &ZombieSpeedUpBuff::Instance);
    EXPECT_TRUE(t->speedUpEffect->activeSelf());
    EXPECT_EQ(t->GetActionType(), ActionType::Idle);
    EXPECT_EQ(t->agent->speed(), 0.0f);
    // Its zones leave the aura as it vanishes: the ordinary look that comes
    // back with no buff must not show it.
    Run(t->waitMoveTime + TeleportZombie::kHideEffectTime + 0.1f);
    EXPECT_FALSE(t->zombieBody->gameObject()->activeSelf());
    EXPECT_EQ(t->zombieBuff, &ZombieNullBuff::Instance);
    EXPECT_FALSE(t->meshRenderer->gameObject()->activeSelf()) << "still unseen";
    speed->CurHP(0);
    t->CurHP(0);
}

}  // namespace
}  // namespace zp
