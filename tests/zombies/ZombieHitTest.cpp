// How a blow reaches a zombie: the damage, the range, the hit effects, the
// knock-back, the flash, the zones and the head burst's number.
#include <gtest/gtest.h>

#include "zombies/ZombieFixture.h"

namespace zp {
namespace {

using namespace testing;  // the zombie fixture and its stand-ins

// The roll is the attack plus a number from minus a tenth up to, but not including, plus a tenth,
// with the tenth cut to an integer. For 25 the tenth is 2, so the body loses 23 to 26. A head hit
// doubles the finished roll, which is why 46, 48, 50 and 52 appear and no odd number does.
TEST_F(ZombieTest, DamageIsTheAttackSpreadByATenthAndDoubledOnTheHead) {
    struct Case {
        int attack;
        bool head;
        std::set<int> damages;
    };
    const Case cases[] = {
        {25, false, {23, 24, 25, 26}},
        {25, true, {46, 48, 50, 52}},
        {9, false, {9}},  // below 10 the spread range is empty
        {9, true, {18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attack " << c.attack << (c.head ? " head" : " body"));
        // Two hundred hits of at most 52 take 10,400, so the zombie stays far from death and from
        // half its hit points through the whole loop.
        Zombie* zombie = Spawn(1'000'000);
        SpyBullet* bullet = MakeBullet(c.attack);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int before = zombie->CurHP();
            zombie->gameObject()->localPosition(kSpawn);  // undo the knock-back
            Hit(*zombie, *bullet, c.head);
            const int damage = before - zombie->CurHP();
            seen.insert(damage);
            ASSERT_EQ(text->lastText, std::to_string(damage));
            ASSERT_EQ(text->lastHeadShot, c.head);
        }
        EXPECT_EQ(seen, c.damages);
        // MakeBullet puts its object at {0, 1, 10}: the number is drawn where the bullet is, not
        // where the zombie stands.
        EXPECT_EQ(text->lastPoint, ScreenProjection::Of(*Camera::Main()).WorldToScreenPoint({0, 1, 10}));
        pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, AHitFromBeyondTheBulletsRangeDoesNothingAtAll) {
    Zombie* zombie = Spawn(100, 1, {0, 0, 30.5f});
    scene.Tick(kStep);
    ASSERT_NEAR(zombie->distance, 30.5f, 1e-3f);
    struct Case {
        float range;
        bool counts;
    };
    // The limit is inclusive: a range equal to the stored distance counts. No tick runs in the
    // loop, so that distance stays at about 30.5 although each counted blow pushes the body back.
    // Measured again after the first push it would be about 31.5, and the head hit with the equal
    // range would miss.
    const Case cases[] = {{30.0f, false}, {zombie->distance, true}, {31.0f, true}};
    for (const Case& c : cases) {
        for (bool head : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "range " << c.range << (head ? " head" : " body"));
            SpyBullet* bullet = MakeBullet(9, c.range);
            const int hp = zombie->CurHP();
            const int shown = text->shownCount;
            const Vector3 where = zombie->gameObject()->localPosition();
            Hit(*zombie, *bullet, head);
            EXPECT_EQ(zombie->CurHP() < hp, c.counts);
            EXPECT_EQ(text->shownCount - shown, c.counts ? 1 : 0);
            EXPECT_EQ(bullet->particles, c.counts ? 1 : 0);
            EXPECT_EQ(zombie->gameObject()->localPosition() != where, c.counts);
            if (!c.counts) {
                EXPECT_EQ(static_cast<bool>(zombie->hpSlider), hp < 100);
            }
        }
    }
}

TEST_F(ZombieTest, HitEffectPlaysOnTheHeadAlwaysAndOnTheBodyOnlyWhenTheAttackLeavesItAlive) {
    struct Case {
        int attack;
        int hp;
        bool head;
        bool effect;
    };
    // The attack itself is compared with the hit points, not the rolled damage. At 25 against 25 a
    // roll of 23 leaves the zombie alive, yet no effect is expected.
    const Case cases[] = {
        {25, 26, false, true},  {25, 25, false, false}, {25, 10, false, false},
        {25, 10, true, true},   {25, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attack " << c.attack << " hp " << c.hp << (c.head ? " head" : " body"));
        Zombie* zombie = Spawn(c.hp);
        SpyBullet* bullet = MakeBullet(c.attack);
        Hit(*zombie, *bullet, c.head);
        EXPECT_EQ(bullet->particles, c.effect ? 1 : 0);
        // A killed zombie has already gone back to the pool, so only one that is still active is
        // returned here.
        if (zombie->gameObject()->activeSelf()) pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, RepelBulletsPushTheBodyThreeUnitsBackAndEverythingElseOne) {
    struct Case {
        bool repel;
        bool head;
        float push;
    };
    const Case cases[] = {{false, false, 1}, {true, false, 3}, {false, true, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.repel ? "repel" : "plain") << (c.head ? " head" : " body"));
        Zombie* zombie = Spawn(1000);
        // The two spy types do not convert to each other, so one branch is cast to Bullet to give
        // the expression a type.
        Bullet* bullet = c.repel ? static_cast<Bullet*>(MakeBullet<SpyRepelBullet>(25)) : MakeBullet(25);
        const Vector3 before = zombie->gameObject()->localPosition();
        Hit(*zombie, *bullet, c.head);
        EXPECT_EQ(zombie->gameObject()->localPosition(), before + Vector3(0, 0, c.push));
        pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, ABlowItSurvivesFlashesTheZombieWhiteAndSoundsButLeavesAStatusLookAlone) {
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        Zombie* zombie = Spawn(1000);
        sounds.clear();
        Hit(*zombie, *MakeBullet(40), head);
        EXPECT_EQ(zombie->meshRenderer->material, materials->hit);
        EXPECT_EQ(sounds, std::vector<std::string>{"PlayZombieHit"});
        Run(0.1f);
        EXPECT_EQ(zombie->meshRenderer->material, nullptr) << "back to its own look";
        // The freeze is laid after the flash has ended. A flash that ran over it would show the
        // hit material at once, or clear the frozen one when it finished.
        zombie->Frozen();
        Hit(*zombie, *MakeBullet(40), head);
        EXPECT_EQ(zombie->meshRenderer->material, materials->frozen);
        Run(0.1f);
        EXPECT_EQ(zombie->meshRenderer->material, materials->frozen);
        zombie->CurHP(0);
        Run(3.0f);
    }
}

TEST_F(ZombieTest, ZonesHideTheBulletThenPassItOn) {
    Zombie* zombie = Spawn(100);
    GameObject* blast = scene.CreateObject("Blast");
    for (bool head : {false, true}) {
        GameObject* pellet = scene.CreateObject("Pellet", blast);
        auto* bullet = pellet->AddComponent<SpyBullet>();
        bullet->attack = 9;
        bullet->distance = 100;
        // A Ref turns false once its object is destroyed, which is looked at after the next step.
        Ref<GameObject> kept(pellet);
        const int hp = zombie->CurHP();
        if (head) {
            zombie->zombieHead->OnHeadHurt(bullet);
        } else {
            zombie->zombieBody->OnBodyHurt(bullet);
        }
        EXPECT_EQ(hp - zombie->CurHP(), head ? 18 : 9);
        scene.Tick(kStep);
        EXPECT_FALSE(kept) << "a pellet is destroyed when it hides";
    }
    // A null bullet costs nothing: 100 less 9 for the body and 18 for the head leaves the 73
    // checked below.
    zombie->zombieBody->OnBodyHurt(nullptr);
    zombie->zombieHead->OnHeadHurt(nullptr);
    EXPECT_EQ(zombie->CurHP(), 73);
}

TEST_F(ZombieTest, HitEffectsComeFromThePoolAtTheHitPoint) {
    struct Case {
        bool repel;
        const char* effect;
    };
    const Case cases[] = {{false, "hit_02"}, {true, "effect_jituishouji"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        GameObject* object = scene.CreateObject("Bullet");
        Bullet* bullet = c.repel ? object->AddComponent<RepelBullet>() : object->AddComponent<Bullet>();
        // The effect must appear at this field's value; the object itself is never moved there.
        bullet->position = {1, 2, 3};
        bullet->PlayParticle();
        const std::vector<GameObject*> effects = InUse(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->position(), Vector3(1, 2, 3));
        if (!c.repel) {
            EXPECT_TRUE(effects[0]->Find("san (1)")->GetComponent<ParticleSystem>()->isPlaying());
        }
        // The copy is still out after 0.9 s and back after 1.1 s, so its return falls between the
        // two checks.
        Run(0.9f);
        EXPECT_EQ(InUse(c.effect).size(), 1u);
        Run(0.2f);
        EXPECT_TRUE(InUse(c.effect).empty());
    }
}

TEST_F(ZombieTest, HeadBurstNumberPopsUpAndVanishesAndANewKillRestartsIt) {
    explodeHead->animationDuration = 0.5f;
    GameObject* burst = explodeHead->gameObject();
    explodeHead->PlayAnimation(5);
    EXPECT_EQ(explodeHead->number->text, "X5");
    Run(0.3f);
    const float reached = burst->localScale().x;
    EXPECT_GT(reached, 0.5f);
    // The second call comes 0.3 s into a pop-in of 0.5 s. The next check is 0.6 s after the first
    // call but 0.3 s after the second, so a first pop-in left running would already have shrunk
    // the number to nothing.
    explodeHead->PlayAnimation(7);
    EXPECT_EQ(explodeHead->number->text, "X7");
    Run(0.3f);  // past the end of the first pop-in
    EXPECT_GT(burst->localScale().x, 0.0f) << "restarted, not ended by the first pop-in";
    Run(0.26f);
    EXPECT_EQ(burst->localScale(), Vector3::Zero());
}

}  // namespace
}  // namespace zp
