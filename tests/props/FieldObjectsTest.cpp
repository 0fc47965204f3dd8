/*
 * Plays out what happens to things standing or flying in the field: gas bombs, bonfires, shields
 * and pick-ups that meet bullets, zombies or the player. Each test puts its objects at chosen
 * spots, mostly along the line x = 0, moves the scene on with Step for frames or Run for seconds,
 * then looks at hit points, active flags, pooled objects in use and the sounds played. The bullets
 * are set down at a spot in front of their target, so a hit is expected within a single step.
 * Several tests go on after the event to show that it does not happen twice.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "props/GasBomb.h"
#include "props/Prop.h"
#include "props/PropButtons.h"
#include "props/PropFixture.h"
#include "props/PropManager.h"
#include "props/Shield.h"

namespace zp {
namespace {

// A prop that counts what sets it off.
class CountingProp : public Prop {
public:
    // Counting is all the effect does: the prop stays where it is, so a second, unwanted call
    // would show as 2.
    int effects = 0;
    void PropEffect() override { ++effects; }
};

class FieldObjects : public testing::PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        // The player as a battle has it: its object is active only then.
        scene->Find("Player")->SetActive(true);
        Step(1);
        // Tests use Player::Instance without checking it, so a missing player stops the test here.
        ASSERT_NE(Player::Instance, nullptr);
    }

    // Counts exact matches over everything recorded so far; a test that repeats its scene clears
    // played first.
    int Played(const std::string& sound) const { return static_cast<int>(std::count(played.begin(), played.end(), sound)); }

    // A shield on its own, as a shield zombie carries one.
    Shield* MakeShield(Vector3 at) {
        GameObject* root = scene->CreateObject("Shield");
        root->layer("Prop");
        root->position(at);
        Collider::AddBox(*root, {0.5f, 0.7f, 0.05f});
        auto* shield = root->AddComponent<Shield>();
        shield->nomarl = root->CreateChild("nomarl");
        shield->hurt = root->CreateChild("hurt");
        // Each bullet takes one point, so the third one breaks the shield.
        shield->HP(3);
        shield->ShowNomarl();
        return shield;
    }
};

TEST_F(FieldObjects, AGasBombNobodyShootsReachesThePlayerAndCostsOneHitPoint) {
    Player* player = Player::Instance;
    const int hp = player->HP();
    PropManager::Instance->CreatGasBomb({1, 1.2f, 20});
    GameObject* bomb = Only("DuQiPing");
    ASSERT_NE(bomb, nullptr);
    const Vector3 camera = Camera::Main()->gameObject()->position();
    float last = Vector3::Distance(bomb->position(), camera);
    Run(1.0f);
    EXPECT_LT(Vector3::Distance(bomb->position(), camera), last - 5.0f) << "straight at the camera";
    Run(4.0f);
    EXPECT_TRUE(InUse("DuQiPing").empty()) << "the player's trigger took it";
    EXPECT_EQ(player->HP(), hp - 1);
    EXPECT_EQ(Played("PlayPlayerHurt"), 1);
    // Another second with the bomb gone: the hit must not be charged again.
    Run(1.0f);
    EXPECT_EQ(player->HP(), hp - 1);
}

TEST_F(FieldObjects, AGasBombShotDownBurstsWithItsSoundAndTheBulletFliesOn) {
    struct Case {
        bool zombieBehind;
    };
    // Both cases run in one scene, so each has to tidy up for the next: the sounds are cleared and
    // the hit points read afresh at the top, and the cloud and the zombie are gone by the end.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.zombieBehind);
        played.clear();
        const int hp = Player::Instance->HP();
        PropManager::Instance->CreatGasBomb({0, 1.2f, 30});
        GameObject* bomb = Only("DuQiPing");
        ASSERT_NE(bomb, nullptr);
        Zombie* zombie = c.zombieBehind ? Spawn(1, {0, 0, 36}) : nullptr;
        // The bullet sees 15 units ahead: the bomb and the zombie's body behind it.
        Bullet* bullet = testing::StillBullet(*pools, {0, 1.2f, 24});
        Step(1);
        EXPECT_TRUE(InUse("DuQiPing").empty()) << "shot down";
        EXPECT_EQ(Played("PlayMolotovBroken"), 1);
        GameObject* cloud = Only("effect_huoyanpingbao");
        ASSERT_NE(cloud, nullptr);
        // The bomb may have flown on a little during the step before it was hit, hence a tolerance
        // instead of the exact spot.
        EXPECT_LT(Vector3::Distance(cloud->position(), {0, 1.2f, 30}), 0.3f);
        if (zombie) {
            EXPECT_LT(zombie->CurHP(), 100) << "the same bullet hit the zombie behind";
        } else {
            // Looked at only with nothing behind the bomb, since with a zombie there the bullet
            // has a second target.
            EXPECT_TRUE(bullet->gameObject()->activeSelf()) << "the bomb does not stop the bullet";
        }
        EXPECT_EQ(Player::Instance->HP(), hp);
        Run(2.0f);
        EXPECT_TRUE(InUse("effect_huoyanpingbao").empty()) << "the cloud fades";
        if (zombie) zombie->CurHP(0);
        Run(2.0f);
    }
}

TEST_F(FieldObjects, ABonfireSetsExactlyOneZombieAlightAndModelElevenWalksThrough) {
    GameObject* bonfire = pools->GetBonfire();
    ASSERT_NE(bonfire, nullptr);
    bonfire->position({0, 0, 30});
    Zombie* eleven = Spawn(11, {0, 0, 32}, 100, 2.0f);
    // At 2 units a second it covers about 5 in this time, from z 32 to about 27, so it has passed
    // right over the fire at 30.
    Run(2.5f);
    EXPECT_FALSE(eleven->fire->activeSelf());
    EXPECT_EQ(InUse("effect_huoyandui").size(), 1u) << "still there";
    Zombie* first = Spawn(1, {0, 0, 32}, 100, 2.0f);
    // One unit behind the first, so the first reaches the fire sooner and uses it up before this
    // one arrives.
    Zombie* second = Spawn(1, {0.6f, 0, 33}, 100, 2.0f);
    Run(1.5f);
    EXPECT_TRUE(first->fire->activeSelf());
    EXPECT_TRUE(InUse("effect_huoyandui").empty()) << "gone with its first zombie";
    // By now the second has walked for 2.5 s, from z 33 to about 28, across the place where the
    // fire was.
    Run(1.0f);
    EXPECT_FALSE(second->fire->activeSelf());
    // It burns to death in about two seconds.
    Run(2.0f);
    EXPECT_TRUE(first->IsDead());
    EXPECT_FALSE(second->IsDead());
}

TEST_F(FieldObjects, AShieldShakesAtEachHitAndBreaksOnTheThirdWithItsShardsAndSound) {
    Shield* shield = MakeShield({0, 1.2f, 30});
    // Taken before any hit, as the place to which every shake has to return.
    const Vector3 rest = shield->gameObject()->localPosition();
    testing::StillBullet(*pools, {0, 1.2f, 26});
    Step(1);
    EXPECT_EQ(shield->HP(), 2);
    EXPECT_TRUE(shield->hurt->activeSelf());
    EXPECT_FALSE(shield->nomarl->activeSelf());
    EXPECT_LT(shield->gameObject()->localPosition().z, rest.z) << "pushed back by the shake";
    // Long enough for one shake to end: the position and the unhurt look are both back.
    Run(0.2f);
    EXPECT_EQ(shield->gameObject()->localPosition(), rest);
    EXPECT_TRUE(shield->nomarl->activeSelf());
    EXPECT_FALSE(shield->hurt->activeSelf());
    // Two bullets in one step: the shakes do not add up.
    testing::StillBullet(*pools, {0.2f, 1.2f, 26});
    testing::StillBullet(*pools, {-0.2f, 1.2f, 26});
    Step(1);
    // The shield had 2 points left and both bullets count, although they arrive in the same step.
    EXPECT_EQ(shield->HP(), 0);
    EXPECT_FALSE(shield->gameObject()->activeSelf()) << "broken";
    EXPECT_EQ(Played("PlayProtectiveScreenBroken"), 1);
    GameObject* shards = Only("effect_pingzhangsui");
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->position(), Vector3(0, 0, 30)) << "on the ground where the shield stood";
    Run(0.2f);
    // Checked on the broken, inactive shield as well. A second shake that took the already pushed
    // position for its rest would end short of this one.
    EXPECT_EQ(shield->gameObject()->localPosition(), rest);
    // Broken it stays: bullets pass where it was.
    Bullet* late = testing::StillBullet(*pools, {0, 1.2f, 26});
    Step(1);
    // A bullet that hits something solid here is switched off, as the pick-up test shows, so one
    // still active met nothing.
    EXPECT_TRUE(late->gameObject()->activeSelf());
    EXPECT_EQ(shield->HP(), 0);
}

TEST_F(FieldObjects, AShotPickUpFliesToThePanelAndCountsThere) {
    struct Case {
        const char* pickUp;
        bool blackHole;  // credits the black hole, else the freeze
    };
    // The swamp pick-up counts as a freeze.
    const Case cases[] = {{"effect_heidongdan01", true}, {"effect_bingdongdan01", false}, {"MarshProp", false}};
    // Running totals, because the panel keeps its numbers from case to case: after the three cases
    // it should show 1 black hole and 2 freezes.
    int holes = 0, freezes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickUp);
        GameObject* pickUp = pools->Take(c.pickUp);
        ASSERT_NE(pickUp, nullptr);
        pickUp->position({0, 0, 30});
        // Without this the black hole message of the first case would still be found in the freeze
        // cases, where it must be absent.
        Log::Clear();
        Bullet* bullet = testing::StillBullet(*pools, {0, 0.5f, 25});
        Step(1);
        EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "the pick-up took the bullet";
        EXPECT_TRUE(InUse(c.pickUp).empty());
        EXPECT_EQ(Log::Contains(LogLevel::Debug, "StartMove : AddBlackHoleUI"), c.blackHole);
        // Exactly one flight is under way, which also shows that the flight of the case before has
        // ended.
        EXPECT_EQ(InUse("effect_daojusgouji01").size(), 1u);
        (c.blackHole ? holes : freezes) += 1;
        // The number is read only after the flight, since the pick-up counts when it arrives at
        // the panel.
        Run(2.3f);
        EXPECT_EQ(panel->blackHoleUI->Number(), holes);
        EXPECT_EQ(panel->frozenUI->Number(), freezes);
    }
}

TEST_F(FieldObjects, ABulletsOwnColliderEnteringAPropsTriggerSetsItOffAndNothingElseDoes) {
    GameObject* crate = scene->CreateObject("Crate");
    crate->position({0, 1, 30});
    // The last argument makes this sphere a trigger; the stone and the shot below have ordinary
    // colliders.
    Collider::AddSphere(*crate, 0.5f, {}, true);
    auto* prop = crate->AddComponent<CountingProp>();
    GameObject* stone = scene->CreateObject("Stone");
    stone->position({0, 1, 20});
    Collider::AddSphere(*stone, 0.2f);
    GameObject* shot = scene->CreateObject("Shot");
    shot->position({0, 1, 25});
    Collider::AddSphere(*shot, 0.2f);
    shot->AddComponent<Bullet>()->SetEnabled(false);  // no look-ahead: only its collider counts
    // One step with all three apart, so that the moves below are seen as entering the trigger and
    // not as having started inside it.
    Step(1);
    stone->position({0, 1, 30});
    Step(1);
    EXPECT_EQ(prop->effects, 0) << "only a bullet sets it off";
    // The stone is still inside the trigger, so the count can rise only through the shot coming
    // in.
    shot->position({0, 1, 30});
    Step(1);
    EXPECT_EQ(prop->effects, 1);
    // Both colliders now stay inside for three more steps, and staying must not count as entering.
    Step(3);
    EXPECT_EQ(prop->effects, 1) << "once for each time it comes in";
}

}  // namespace
}  // namespace zp
