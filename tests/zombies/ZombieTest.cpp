/*
 * Runs pooled zombies through hits, hit-point bars, status effects, death and reuse in a small
 * scene built afresh for each test. A test takes a zombie with Spawn, acts on it through its zones
 * or its own methods, moves time on with Run or scene.Tick, and reads back hit points, materials,
 * sounds and what is out of the pool. A killed zombie returns to the pool by itself; a survivor
 * has to be returned by the test. Cases in one loop share the scene, so many end by waiting until
 * effects have gone back.
 */
#include "zombies/Zombie.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "data/PlayerInfo.h"
#include "data/ResourceManager.h"
#include "data/ZombieConfig.h"
#include "economy/Coin.h"
#include "economy/CoinManager.h"
#include "flow/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Bullet.h"
#include "player/RepelBullet.h"
#include "presentation/MaterialManager.h"
#include "presentation/SoundManager.h"
#include "presentation/TextManager.h"
#include "props/PropManager.h"
#include "support/FreshRun.h"
#include "support/TempSave.h"
#include "waves/DestinationManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Bloodstain.h"
#include "zombies/ExplodeHead.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// Fifty steps a second. Times given to Run are rounded to whole steps of this length.
constexpr float kStep = 0.02f;
// Two units a second: half a second of walking covers about one unit, and the walking checks ask
// for more than half a unit.
constexpr float kSpeed = 2.0f;
// The destinations lie at z 2, so a zombie walks towards smaller z and a push back raises z.
constexpr Vector3 kSpawn{0, 0, 20};
constexpr const char* kModel = "Zombie03";

// Used both to build the animator and to check its triggers, so an action added here is covered by
// both. Null is left out because it must set no trigger.
constexpr ActionType kActions[] = {ActionType::Walk,     ActionType::Walking, ActionType::Dying,
                                   ActionType::Death,    ActionType::Punching, ActionType::Scream,
                                   ActionType::Run,      ActionType::Idle,    ActionType::Attack};

// Counts hit effects instead of taking them from the pool.
class SpyBullet : public Bullet {
public:
    // Counts calls on this one bullet, so a test that reads 0 or 1 needs a new bullet for each
    // blow.
    int particles = 0;
    void PlayParticle() override { ++particles; }
};

// Derives from RepelBullet so that it still pushes as one. It is no relative of SpyBullet beyond
// Bullet, hence the cast where a test picks one or the other.
class SpyRepelBullet : public RepelBullet {
public:
    int particles = 0;
    void PlayParticle() override { ++particles; }
};

// Stands in for an aura's strategy: a look of its own and double speed.
class DoubleSpeedBuff : public ZombieBuff {
public:
    // One shared object: tests compare a zombie's zombieBuff with its address to tell which
    // strategy is on.
    static DoubleSpeedBuff Instance;
    // Works from the configured moveSpeed, not from the agent's present speed, so repeated calls
    // stay at 4 for a moveSpeed of 2 instead of doubling again.
    void Move(Zombie& zombie) override { zombie.agent->speed(zombie.moveSpeed * 2); }
    // Ends with Move so that the new speed holds as soon as ChangeBuff returns; the buff test
    // reads it before any step has run.
    void EnterBuff(Zombie& zombie) override {
        zombie.SpeedUpBuffMode();
        zombie.InvincibleBuffMode();
        Move(zombie);
    }
};
DoubleSpeedBuff DoubleSpeedBuff::Instance;

// Made inactive, so an effect found active later was switched on by the zombie's own code.
GameObject* Effect(Scene& s, GameObject* root, const char* name) {
    GameObject* effect = s.CreateObject(name, root);
    effect->SetActive(false);
    return effect;
}

// A zombie as the templates build one: the zones two levels below the root.
GameObject* BuildZombie(Scene& s, GameObject* parent) {
    GameObject* root = s.CreateObject(kModel, parent);
    auto* zombie = root->AddComponent<Zombie>();
    auto* agent = root->AddComponent<NavMeshAgent>();
    // At 100 units per second squared the agent reaches speed 2 within one step, so distance
    // walked is close to speed times time.
    agent->acceleration(100.0f);
    auto* animator = root->AddComponent<Animator>();
    // The action's name serves for the state and for the trigger that leads to it, which is why
    // tests can ask IsTriggerSet by action name.
    for (ActionType action : kActions) {
        animator->AddState(ActionTypeName(action), 1.0f, true);
        animator->AddTransition(ActionTypeName(action), ActionTypeName(action));
    }
    animator->SetDefaultState("Idle");
    // A float that shares its name with the Walk trigger. Enabling a zombie gives it a value from
    // 0 to 1.
    animator->AddFloat("Walk");
    GameObject* model = s.CreateObject("Model", root);
    auto* renderer = model->AddComponent<SkinnedMeshRenderer>();
    GameObject* head = s.CreateObject("Head", model);
    head->layer("Zombie");
    head->localPosition({0, 1.7f, 0});
    Collider::AddSphere(*head, 0.25f);
    auto* headZone = head->AddComponent<ZombieHead>();
    GameObject* body = s.CreateObject("Body", model);
    body->layer("Zombie");
    body->localPosition({0, 1.0f, 0});
    Collider::AddCapsule(*body, 0.4f, 1.4f);
    auto* bodyZone = body->AddComponent<ZombieBody>();
    // The wiring goes both ways: a blow enters at a zone and needs the way to its zombie, while
    // the tests reach the zones from the zombie. Leaving out either direction breaks one of these
    // paths.
    headZone->parent = zombie;
    bodyZone->parent = zombie;
    zombie->zombieHead = headZone;
    zombie->zombieBody = bodyZone;
    zombie->zombieAniamtor = animator;
    zombie->agent = agent;
    zombie->meshRenderer = renderer;
    zombie->fire = Effect(s, root, "fire");
    zombie->frozenEffect = Effect(s, root, "frozen");
    zombie->wetlandEffect = Effect(s, root, "wetland");
    zombie->speedUpEffect = Effect(s, root, "speedUp");
    zombie->powerGrid = Effect(s, root, "powerGrid");
    zombie->buffEntity = Effect(s, root, "buffEntity");
    return root;
}

// The name is captured by value because the builder runs later, after this call's argument is
// gone.
Template Plain(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) { return s.CreateObject(name, parent); }};
}

Template HitEffect(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) {
                        GameObject* root = s.CreateObject(name, parent);
                        // Does not play by itself, so finding it playing proves that the bullet's
                        // effect code started it.
                        s.CreateObject("san (1)", root)->AddComponent<ParticleSystem>()->playOnAwake = false;
                        return root;
                    }};
}

// The bar object takes the template's name, and the tests tell red from violet by that name.
Template Bar(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) {
                        GameObject* bar = s.CreateObject(name, parent);
                        bar->AddComponent<RectTransform>()->sizeDelta = {80, 10};
                        bar->AddComponent<Slider>();
                        return bar;
                    }};
}

// GoogleTest makes a new fixture for each test, so nothing here passes from one test to the next.
// The members are public because the kill cases are lambdas that reach Run and MakeBullet through
// a ZombieTest reference.
class ZombieTest : public ::testing::Test {
public:
    void SetUp() override {
        // A fixed seed comes before anything is built, so the damage rolls and other random
        // choices repeat from run to run.
        Random::Seed(11);
        scene.Build([&] { BuildScene(); });
        // The signal belongs to the class, not to this scene, and the callback captures this; the
        // connection is therefore held by the fixture.
        soundListener = SoundManager::operationPlayed.Connect([this](const std::string& name) { sounds.push_back(name); });
        scene.Tick(kStep);
    }

    // An error line in the log fails the test even when its own checks passed, so code under test
    // must not log errors on the paths used here.
    void TearDown() override {
        for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }

    void BuildScene() {
        // Left at the origin, so a zombie placed at z 30.5 is 30.5 away. It is also the object a
        // zombie takes as its shootPositon.
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        auto* field = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        field->geometry.walkable.push_back(NavBox{{0, -0.5f, 10}, {60, 1, 60}});

        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        hpContent = scene.CreateObject("HPContent", canvas);
        hpContent->AddComponent<RectTransform>()->Stretch();
        ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
        ui->hpContent = hpContent;
        ui->redHP = Bar("RedHP");
        ui->violetHP = Bar("VioletHP");

        GameObject* poolObject = scene.CreateObject("ObjectPoolManager");
        // The pool and its manager sit on one object, and the pool carries the name the manager
        // defines. Tests take and return zombies through the manager and ask the pool directly
        // what is out.
        pool = poolObject->AddComponent<ObjectPool>(ObjectPoolManager::kPoolName);
        pools = poolObject->AddComponent<ObjectPoolManager>();
        pool->AddTemplate(Template{kModel, [](Scene& s, GameObject* parent) { return BuildZombie(s, parent); }});
        pool->AddTemplate(Template{"CoinEffect", [](Scene& s, GameObject* parent) {
                                       GameObject* coin = s.CreateObject("CoinEffect", parent);
                                       // This wait plus a flight of 0.8 s makes 1.1 s until a coin
                                       // pays; the coin test checks at 1.0 s and 1.2 s. Change one
                                       // and the other must follow.
                                       coin->AddComponent<Coin>()->delayedTime = 0.3f;
                                       return coin;
                                   }});
        pool->AddTemplate(Plain("effect_sui01"));
        // The stain goes back by itself, as the game's does.
        pool->AddTemplate(Template{"effect_xuehen", [](Scene& s, GameObject* parent) {
                                       GameObject* stain = s.CreateObject("effect_xuehen", parent);
                                       // The longest-lived effect here. Tests that count stains,
                                       // or want a clean scene for the next case, run 3 s after a
                                       // death for this reason.
                                       stain->AddComponent<Bloodstain>()->delayeTime = 3.0f;
                                       return stain;
                                   }});
        for (const char* name : {"hit_02", "effect_jituishouji"}) pool->AddTemplate(HitEffect(name));

        auto* destinations = scene.CreateObject("DestinationManager")->AddComponent<DestinationManager>();
        // The order matters: at x 0 both points are equally far and the first in the list, at -3,
        // is chosen.
        for (float x : {-3.0f, 3.0f}) {
            GameObject* point = scene.CreateObject("Destination", destinations->gameObject());
            point->position({x, 0, 2});
            destinations->transforms.push_back(point);
        }

        GameObject* managers = scene.CreateObject("Managers");
        text = managers->AddComponent<TextManager>();
        materials = managers->AddComponent<MaterialManager>();
        // Each look is a separate material, so comparing pointers is enough to tell them apart. A
        // null material on the renderer stands for the zombie's own look.
        materials->frozen = Material::Create("frozen");
        materials->fire = Material::Create("fire", "Transparent");
        materials->invincible = Material::Create("invincible");
        materials->defense = Material::Create("defense");
        materials->hit = Material::Create("hit", "Unlit");
        coins = managers->AddComponent<CoinManager>();
        managers->AddComponent<LevelManager>();
        managers->AddComponent<PropManager>();
        managers->AddComponent<SoundManager>();
        GameObject* burst = scene.CreateObject("ExplodeHead");
        explodeHead = burst->AddComponent<ExplodeHead>();
        explodeHead->number = burst->AddComponent<Text>();
        // The number starts at scale zero, the same value to which its animation returns it.
        burst->localScale(Vector3::Zero());
    }

    // Take comes first and enables the copy where it last stood; placing and InitZombie follow.
    // What a zombie works out on being enabled, such as its target, therefore does not yet know
    // the position given here.
    Zombie* Spawn(int hp = 100, int quality = 1, Vector3 at = kSpawn) {
        GameObject* object = pools->Take(kModel);
        object->position(at);
        // Half a turn makes the zombie face towards smaller z, so backwards is plus z, the
        // direction of the pushes the tests expect.
        object->localEulerAngles({0, 180, 0});
        auto* zombie = object->GetComponent<Zombie>();
        // Both factors are 1, so the zombie has exactly the hit points asked for.
        zombie->InitZombie(ZombieConfig(100 + quality, quality, hp, kSpeed, 1, 1.0f, {3}), 1.0f, 1.0f);
        return zombie;
    }

    // The default type counts its effects; a test names another type to get its push. The default
    // range of 100 covers the spawn places used here, so range matters only where a test sets it.
    template <typename B = SpyBullet>
    B* MakeBullet(int attack, float range = 100.0f) {
        GameObject* object = scene.CreateObject("Bullet");
        object->position({0, 1, 10});
        auto* bullet = object->AddComponent<B>();
        // A stand-in handed to the zones by hand: it must not look ahead or expire by itself.
        bullet->SetEnabled(false);
        bullet->attack = attack;
        bullet->distance = range;
        return bullet;
    }

    // Calls the zone's Hit directly, past the OnHeadHurt and OnBodyHurt step that hides the
    // bullet, so one bullet can strike again and again. It is static so that lambdas without
    // captures can use it.
    static void Hit(Zombie& zombie, Bullet& bullet, bool head) {
        if (head) {
            zombie.zombieHead->Hit(bullet);
        } else {
            zombie.zombieBody->Hit(bullet);
        }
    }

    void Run(float seconds) {
        // Rounds instead of cutting, because 0.02 has no exact float value: a quotient a hair
        // under 3 for 0.06 s would otherwise lose a step.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // Copies of a pool template that are out of the pool now.
    std::vector<GameObject*> InUse(const std::string& name) const {
        std::vector<GameObject*> out;
        // Copies are found among the pool object's children; IsSpawned then separates those handed
        // out from those waiting.
        GameObject* container = pool->gameObject();
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            GameObject* child = container->GetChild(i);
            if (child->name == name && pool->IsSpawned(child)) out.push_back(child);
        }
        return out;
    }

    // Read from the current level, so the coin tests hold for whatever amount it sets.
    int HeadShotCoin() const { return LevelManager::Instance->GetLevel()->headshotCoin; }

    // Declared before the scene, so these two are built before it and destroyed after it.
    testing::FreshRun run;
    testing::TempSave save;
    Scene scene;
    // This and the pointers below are borrowed from the scene and filled in by BuildScene; they
    // are null before SetUp.
    GameObject* hpContent = nullptr;
    UIManager* ui = nullptr;
    ObjectPool* pool = nullptr;
    ObjectPoolManager* pools = nullptr;
    TextManager* text = nullptr;
    MaterialManager* materials = nullptr;
    CoinManager* coins = nullptr;
    ExplodeHead* explodeHead = nullptr;
    std::vector<std::string> sounds;
    // Declared after sounds, so it is destroyed first, while the list its callback writes to still
    // exists.
    Connection soundListener;
};

// The tenth is cut to an integer and the upper end is left out: 25 gives a tenth of 2 and rolls of
// 23 to 26. Doubling comes after the roll, so head damage is always even.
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
        Zombie* zombie = Spawn(1'000'000);
        SpyBullet* bullet = MakeBullet(c.attack);
        std::set<int> seen;
        // Two hundred rolls over at most four values make it practically certain that each value
        // turns up.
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
    // A bullet exactly at its range still counts. The distance was stored by the tick above and
    // stays the same in this loop, which is why the head hit with the equal range counts even
    // though the body hit before it pushed the zombie a unit further away.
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
                // A miss must not bring up a bar; one is there only if an earlier blow had already
                // done damage.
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
    // Decided on the bare attack before the roll: 25 against 26 plays the effect although a roll
    // of 26 would kill, and 25 against 25 plays none although a roll of 23 would not.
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
        // The cast gives both branches the type Bullet*, since neither spy derives from the other.
        Bullet* bullet = c.repel ? static_cast<Bullet*>(MakeBullet<SpyRepelBullet>(25)) : MakeBullet(25);
        const Vector3 before = zombie->gameObject()->localPosition();
        Hit(*zombie, *bullet, c.head);
        EXPECT_EQ(zombie->gameObject()->localPosition(), before + Vector3(0, 0, c.push));
        pools->RecycleZombie(zombie->gameObject());
    }
}

TEST_F(ZombieTest, BarColourFollowsTheQuality) {
    for (int quality = 1; quality <= 16; ++quality) {
        SCOPED_TRACE(quality);
        Zombie* zombie = Spawn(100, quality);
        EXPECT_FALSE(zombie->hpSlider);
        Hit(*zombie, *MakeBullet(9), false);
        ASSERT_TRUE(zombie->hpSlider);
        GameObject* bar = zombie->hpSlider->gameObject();
        const bool violet = quality == 3 || quality == 13 || quality == 14 || quality == 15;
        EXPECT_EQ(bar->name, violet ? "VioletHP" : "RedHP");
        EXPECT_EQ(bar->parent(), hpContent);
        EXPECT_TRUE(bar->activeSelf());
        // An attack of 9 has no spread, so exactly 91 of 100 hit points are left.
        EXPECT_FLOAT_EQ(zombie->hpSlider->value(), 0.91f);
        // Held across the death and one step to show that the bar is put away rather than
        // destroyed.
        Ref<GameObject> kept(bar);
        zombie->CurHP(0);
        EXPECT_FALSE(zombie->hpSlider);
        scene.Tick(kStep);
        // Gone from the field at death: hidden and out of the bars' container
        // (kept for the next zombie hurt).
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->activeInHierarchy());
        EXPECT_NE(kept->parent(), hpContent);
    }
}

TEST_F(ZombieTest, ABarMadeAheadIsTheOneTheFirstDamageShows) {
    ui->KeepHPBars(ui->redHP, 2);
    // The number is how many should be kept in total, not how many to add: asking for 1 with 2 in
    // store leaves 2.
    ui->KeepHPBars(ui->redHP, 1);  // two are kept already
    GameObject* kept = ui->gameObject()->Find("KeptHPBars");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->childCount(), 2u);
    EXPECT_FALSE(kept->activeSelf());
    // Noted before the blow, because the bar that gets used leaves this container.
    const GameObject* ahead[] = {kept->GetChild(0), kept->GetChild(1)};
    Zombie* zombie = Spawn(100);
    Hit(*zombie, *MakeBullet(9), false);
    ASSERT_TRUE(zombie->hpSlider);
    GameObject* bar = zombie->hpSlider->gameObject();
    EXPECT_TRUE(bar == ahead[0] || bar == ahead[1]);
    EXPECT_EQ(bar->parent(), hpContent);
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_FLOAT_EQ(zombie->hpSlider->value(), 0.91f);
    EXPECT_EQ(kept->childCount(), 1u);
}

TEST_F(ZombieTest, ABarKeptFromADeadZombieStartsFullAndFollowsItsNewZombie) {
    // The first dies low on hit points, its bar drawn where it stood.
    Zombie* first = Spawn(100);
    // Attack 80 rolls 72 to 87, which leaves 13 to 28: a low bar, so a fill carried over to the
    // next zombie would be plain to see.
    Hit(*first, *MakeBullet(80), false);
    scene.Tick(kStep);
    // Fetched before the death, which takes the bar away from the zombie.
    Slider* slider = first->hpSlider.Get();
    ASSERT_NE(slider, nullptr);
    GameObject* bar = slider->gameObject();
    first->CurHP(0);
    scene.Tick(kStep);

    // A bar of the other colour is never handed out for it, one of the same is.
    Zombie* violet = Spawn(100, 3, kSpawn + Vector3(6, 0, 0));
    Hit(*violet, *MakeBullet(5), false);
    ASSERT_TRUE(violet->hpSlider);
    EXPECT_NE(violet->hpSlider->gameObject(), bar);
    EXPECT_EQ(violet->hpSlider->gameObject()->name, "VioletHP");

    // Added after the bar was put away, so the bar can come last only if it is moved to the end
    // when it is taken again.
    GameObject* other = hpContent->CreateChild("OtherBadge");
    Zombie* second = Spawn(100, 1, kSpawn + Vector3(-6, 0, 4));
    second->SetActionType(ActionType::Walk);
    Hit(*second, *MakeBullet(9), false);
    ASSERT_EQ(second->hpSlider.Get(), slider) << "the kept bar is taken again";
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_FLOAT_EQ(slider->value(), 0.91f) << "its own hit points, not the first zombie's";
    EXPECT_EQ(bar->parent(), hpContent);
    EXPECT_EQ(bar->GetSiblingIndex(), static_cast<int>(hpContent->childCount()) - 1)
        << "drawn over what was there before, as a new bar would be";
    EXPECT_LT(other->GetSiblingIndex(), bar->GetSiblingIndex());
    auto* rect = bar->GetComponent<RectTransform>();
    // The second zombie walks and stands elsewhere than the first, so a bar still tied to the old
    // head would be off in these steps.
    for (int i = 0; i < 5; ++i) {
        scene.Tick(kStep);
        const Vector3 head =
            ScreenProjection::Of(*Camera::Main()).WorldToScreenPoint(second->zombieHead->gameObject()->position());
        EXPECT_NEAR(rect->ScreenPosition().x, head.x, 1e-2f);
        // The bar sits 50 screen units above the projected head, at whatever distance the zombie
        // is.
        EXPECT_NEAR(rect->ScreenPosition().y, head.y + 50.0f, 1e-2f);
    }
}

TEST_F(ZombieTest, BarFollowsTheHeadAndGoesWithinTwoSecondsOfTheLastDamage) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    Run(0.5f);
    SpyBullet* bullet = MakeBullet(9);
    Hit(*zombie, *bullet, false);
    Slider* slider = zombie->hpSlider.Get();
    ASSERT_NE(slider, nullptr);
    auto* rect = slider->gameObject()->GetComponent<RectTransform>();
    for (int i = 0; i < 10; ++i) {
        scene.Tick(kStep);
        const Vector3 head = ScreenProjection::Of(*Camera::Main())
                                 .WorldToScreenPoint(zombie->zombieHead->gameObject()->position());
        const Vector2 at = rect->ScreenPosition();
        EXPECT_NEAR(at.x, head.x, 1e-2f);
        EXPECT_NEAR(at.y, head.y + 50.0f, 1e-2f);
    }
    // Shown for at most two seconds after each damage.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Hit(*zombie, *bullet, false);
        EXPECT_EQ(zombie->hpSlider.Get(), slider) << "the bar is reused";
        EXPECT_TRUE(slider->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(zombie->CurHP()) / 100.0f);
        float shown = 0;
        // The limit of 3 s turns a bar that never hides into a failed check instead of an endless
        // loop.
        while (slider->gameObject()->activeSelf() && shown < 3.0f) {
            scene.Tick(kStep);
            shown += kStep;
        }
        // Half a step of tolerance takes up the rounding from adding 0.02 about a hundred times.
        EXPECT_LE(shown, 2.0f + kStep / 2);
        Run(0.3f);
    }
}

TEST_F(ZombieTest, HalfEventOnEveryUpdateAtOrBelowHalf) {
    Zombie* zombie = Spawn(100);
    int halves = 0;
    zombie->halfEvent.Add([&] { ++halves; });
    // The event depends on the value just set, not on crossing the half: 49 set twice raises it
    // twice, going back up to 80 raises nothing, and 10 raises it again.
    const std::pair<int, int> steps[] = {{51, 0}, {50, 1}, {49, 2}, {49, 3}, {80, 3}, {10, 4}};
    for (auto [hp, expected] : steps) {
        zombie->CurHP(hp);
        EXPECT_EQ(halves, expected) << hp;
    }
    // Hits report every time once the zombie is down to half.
    SpyBullet* bullet = MakeBullet(1);
    for (int i = 1; i <= 3; ++i) {
        Hit(*zombie, *bullet, false);
        EXPECT_EQ(halves, 4 + i);
    }
}

TEST_F(ZombieTest, SwampTakesHalfTheHitPointsInFiveStepsWhileSlowingTheZombie) {
    struct Case {
        int hp;
        std::vector<int> afterEachSecond;
        float slowedUntil;
    };
    // A total of 100 loses 50 in five equal steps of 10. For a total of 1 the half is cut to 0,
    // and the slowdown ends at the first step.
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
        // Moves the checks to the middle of each second, so the loss and the end of the slowdown
        // never fall on the moment of a check.
        Run(0.5f);
        EXPECT_EQ(zombie->CurHP(), c.hp);
        for (std::size_t k = 0; k < c.afterEachSecond.size(); ++k) {
            Run(1.0f);
            const float now = 1.5f + static_cast<float>(k);
            EXPECT_EQ(zombie->CurHP(), c.afterEachSecond[k]) << now;
            // For 100 the check at 4.5 s still finds the zombie slowed to 0.6, and the one at 5.5
            // s finds it at 2 again.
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
    // The loss is a whole number: 100 divided by 20 is 5, while 19 divided by 20 is 0, so the
    // second zombie burns without ever dying of it.
    const Case cases[] = {{100, 5}, {19, 0}};  // under 20 a twentieth is nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalHP);
        Zombie* zombie = Spawn(c.totalHP);
        int deaths = 0;
        zombie->deathEvent.Add([&] { ++deaths; });
        zombie->FireZombie();
        EXPECT_TRUE(zombie->fire->activeSelf());
        EXPECT_EQ(zombie->meshRenderer->material, materials->fire);
        // Places the checks 0.04 s after each burn is due, clear of the step that does it.
        Run(0.04f);
        for (int tick = 1; tick < 20; ++tick) {
            Run(0.1f);
            ASSERT_EQ(zombie->CurHP(), c.totalHP - tick * c.loss) << tick;
            EXPECT_TRUE(zombie->fire->activeSelf());
            EXPECT_EQ(zombie->meshRenderer->material, materials->fire);
            // The fewer hit points, the more opaque the black: 75 of 100 left gives alpha 0.25.
            const float share = static_cast<float>(zombie->CurHP()) / static_cast<float>(c.totalHP);
            EXPECT_FLOAT_EQ(materials->fire->color().a, 1.0f - share);
            EXPECT_EQ(materials->fire->color().r, 0.0f);
        }
        // The twentieth burn takes the last 5 of 100, and the zombie goes back to the pool by
        // itself. The one that lost nothing is still out and is returned below.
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
    // Frozen sets the state and DelayPlay sets its end. The end is bracketed by 0.96 s, still
    // frozen, and 1.02 s, when speed, look and destination must be back together.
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
    // Each state differs from what a thaw would leave: a thaw sets the animator and agent speeds,
    // hides the effect and restores the destination. One check per state therefore shows whether
    // the old thaw struck.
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
        // Kills the first life with its thaw and its delayed death still a second away.
        first->CurHP(0);  // shot dead while frozen
        Zombie* next = Spawn(100);
        ASSERT_EQ(next, first) << "the same copy";
        next->SetActionType(ActionType::Walk);
        // The new state starts at 0.3 s, before the old delays would run out at 1 s, and is read
        // at 1.3 s, after them.
        Run(0.3f);
        c.lay(*next);
        Run(1.0f);
        EXPECT_TRUE(c.holds(*next));
        EXPECT_GT(next->CurHP(), 0);
        // Ends the life and waits, so the next case starts with the copy back in the pool.
        next->CurHP(0);
        Run(3.0f);
    }
}

TEST_F(ZombieTest, PauseHoldsTheZombieAndPlayLetsItGo) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    Run(0.5f);
    zombie->Pause();
    // Taken after Pause: this is the place the zombie must keep, and the one it was given as its
    // destination.
    const Vector3 at = zombie->gameObject()->position();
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

TEST_F(ZombieTest, EnablingPicksTheNearestDestinationAndStandsIdle) {
    const std::pair<float, int> cases[] = {{-5.0f, 0}, {5.0f, 1}, {0.0f, 0}};  // a tie keeps the first
    const auto& points = DestinationManager::Instance->transforms;
    for (auto [x, expected] : cases) {
        SCOPED_TRACE(x);
        // This first Spawn only gets the copy to x, because Take enables it before it is moved.
        // Its target may still belong to an earlier place.
        Zombie* zombie = Spawn(100, 1, {x, 0, 20});
        zombie->SetActionType(ActionType::Walk);
        // Enabled again where it stands now.
        pools->RecycleZombie(zombie->gameObject());
        // Now the copy is enabled already standing at x, so the target it picks is the one to
        // check.
        ASSERT_EQ(Spawn(100, 1, {x, 0, 20}), zombie);
        EXPECT_EQ(zombie->target, points[static_cast<std::size_t>(expected)].Get());
        EXPECT_EQ(zombie->agent->destination(), zombie->target->position());
        EXPECT_EQ(zombie->GetActionType(), ActionType::Idle);
        EXPECT_EQ(zombie->zombieBuff, &ZombieNullBuff::Instance);
        // Idle has speed 0 although the destination is already set; SetActionType gives the speed
        // when it walks.
        EXPECT_EQ(zombie->agent->speed(), 0.0f);
        EXPECT_EQ(zombie->shootPositon, Camera::Main()->gameObject());
        const float blend = zombie->zombieAniamtor->GetFloat("Walk");
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 1.0f);
        pools->RecycleZombie(zombie->gameObject());
    }
    // Built outside the scene and never enabled, so it shows the constructor's strategy. The null
    // buff comes with enabling.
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
        // Setting the action a zombie already has does nothing, so it is first given a different
        // one. The step after that uses up the other trigger and leaves just the tested one to be
        // found.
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
    // The triggers of the last action have been used up by the steps above, so one found set here
    // would come from Null.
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
    // Products are cut, not rounded: 40 times 1.04 is 41.6 and gives 41, 25 times 1.5 is 37.5 and
    // gives 37, and a hurt of 3 times 1.5 gives 4.
    const Case cases[] = {{40, 1, 1.04f, 1.05f, 41, 1}, {25, 3, 1.5f, 1.5f, 37, 4}, {160, 2, 1.0f, 1.0f, 160, 2}};
    Zombie* zombie = Spawn();
    for (const Case& c : cases) {
        zombie->InitZombie(ZombieConfig(103, 3, c.hp, 1.25f, c.hurt, 1.4f, {3}), c.hpAddition, c.hurtAddition);
        EXPECT_EQ(zombie->TotalHP(), c.totalHP);
        // Setting up again fills the zombie to its new total, whatever it had before.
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
        // The second case reaches the edge differently: in single precision 40 times 1e38
        // overflows to infinity, while 3e38 is still finite. C++ leaves converting such values to
        // int undefined, so the limit has to be applied before the conversion.
        zombie->InitZombie(ZombieConfig(103, 3, c.hp, 1.25f, c.hurt, 1.4f, {3}), c.hpAddition, c.hurtAddition);
        EXPECT_EQ(zombie->TotalHP(), 2147483647);
        EXPECT_EQ(zombie->hurt, 2147483647);
    }
}

TEST_F(ZombieTest, EveryWayOfDyingRunsTheDeathOnceAndReturnsToThePool) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because one way of dying needs time to pass and others
        // need a bullet.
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
        // Stops the walk, so the delayed death's 0.6 s of waiting does not change the position
        // compared below.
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
        // A death moves the zombie back 2. A push added to it would make 3 for the head shot and 5
        // for the repel bullet, which is why that bullet is used for the body shot.
        EXPECT_NEAR(after.z - before.z, 2.0f, 1e-4f) << "moved back for the burst, not knocked back";
        EXPECT_FALSE(portal->activeSelf());
        EXPECT_TRUE(zombie->deathEvent.Empty());
        EXPECT_FALSE(zombie->hpSlider);
        // A routine left running here could act on the copy's next life.
        EXPECT_EQ(scene.routines().activeCount(zombie), 0u);
        const std::vector<GameObject*> bursts = InUse("effect_sui01");
        const std::vector<GameObject*> stains = InUse("effect_xuehen");
        ASSERT_EQ(bursts.size(), 1u);
        ASSERT_EQ(stains.size(), 1u);
        EXPECT_EQ(bursts[0]->position(), after + Vector3(0, 3, 0));
        // The stain lies at a fixed height under the moved body, while the burst is 3 above it.
        EXPECT_EQ(stains[0]->position(), Vector3(after.x, 0.5f, after.z));
        zombie->CurHP(0);
        EXPECT_EQ(deaths, 1) << "a second zero finds no listeners";
        Run(3.0f);  // the burst and the stain go back
    }
}

TEST_F(ZombieTest, AHeadShotKillDropsOneCoinThatPaysOnArrivalABodyKillNone) {
    // With an amount of 0 the payment checks would pass without any payment.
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
        // Cleared so that a body kill must leave it empty; otherwise the number of the head shot
        // before it would still be there.
        if (explodeHead->number) explodeHead->number->text.clear();
        sounds.clear();
        Zombie* zombie = Spawn(10);
        // Attack 40 rolls at least 36 against 10 hit points, so the blow surely kills, and the
        // kill sound is heard in place of the hit sound.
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
        // The new sum must be in the save as well, not just in memory.
        EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo()).playerCoins, before + paid);
        EXPECT_TRUE(InUse("CoinEffect").empty()) << "the coin went back";
        Run(1.0f);
        EXPECT_EQ(GameData::playerInfo.playerCoins, before + paid) << "paid once";
    }
}

// The last zombie of a wave: its death starts the next wave, which may take
// this very copy from the pool again before the killing blow is done.
TEST_F(ZombieTest, AKillingBlowOnACopyTakenAgainInItsDeathPaysOnceAndLeavesTheNewLifeAlone) {
    // Differs from the usual spawn in x and z, so a push or a burst move applied to the new life
    // would show in its position.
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
            // Added while the old life's death is still being raised. It must not run for that
            // death: the count of 1 after the second death would then be 2.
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
    // Below zero counts as dead just like zero, and the same update raises the half event once.
    zombie->CurHP(-54);
    EXPECT_TRUE(zombie->IsDead());
    sounds.clear();
    const int coinsBefore = GameData::playerInfo.playerCoins;
    // Calls the strategy directly, as a late blow would, without going through the zones.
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
    // Counts on from the first life: 2 after this death means that the first life's listener is
    // gone, since otherwise it would be 3.
    again->deathEvent.Add([&] { ++deaths; });
    again->CurHP(0);
    EXPECT_EQ(deaths, 2);
}

TEST_F(ZombieTest, ABlowItSurvivesFlashesTheZombieWhiteAndSoundsButLeavesAStatusLookAlone) {
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        Zombie* zombie = Spawn(1000);
        sounds.clear();
        Hit(*zombie, *MakeBullet(40), head);
        EXPECT_EQ(zombie->meshRenderer->material, materials->hit);
        EXPECT_EQ(sounds, std::vector<std::string>{"PlayZombieHit"});
        // Five steps are enough for the flash to end and give the renderer its own look back.
        Run(0.1f);
        EXPECT_EQ(zombie->meshRenderer->material, nullptr) << "back to its own look";
        zombie->Frozen();
        // The blow still does its damage; the flash is what gives way to the frozen look, both at
        // once and after the time a flash would take.
        Hit(*zombie, *MakeBullet(40), head);
        EXPECT_EQ(zombie->meshRenderer->material, materials->frozen);
        Run(0.1f);
        EXPECT_EQ(zombie->meshRenderer->material, materials->frozen);
        zombie->CurHP(0);
        Run(3.0f);
    }
}

TEST_F(ZombieTest, TheBuffFallsBackWhenItsSourceIsGone) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    GameObject* aura = scene.CreateObject("Aura");
    zombie->buffSource = aura;
    zombie->ChangeBuff(DoubleSpeedBuff::Instance);
    // The doubled speed is there without a step, since entering the buff applies it.
    EXPECT_FLOAT_EQ(zombie->agent->speed(), 2 * kSpeed);
    EXPECT_TRUE(zombie->speedUpEffect->activeSelf());
    // In this scene the look of InvincibleBuffMode is the defense material, not the one named
    // invincible.
    EXPECT_EQ(zombie->meshRenderer->material, materials->defense);
    Run(0.5f);
    EXPECT_EQ(zombie->zombieBuff, &DoubleSpeedBuff::Instance);
    // The buff is checked against its source at each step, so one tick after the source goes
    // inactive the zombie is ordinary again.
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
    // Hides the renderer's object; the new life must have it active again.
    zombie->CloakingBuffMode();
    zombie->zombieBody->gameObject()->SetActive(false);
    Hit(*zombie, *MakeBullet(9), true);
    // By now the fire has taken about 15 and the head shot 18, so the copy goes back alive with
    // its effects still running. Returning it, not dying, must clear them.
    Run(0.3f);
    pools->RecycleZombie(zombie->gameObject());

    Zombie* again = Spawn(100);
    ASSERT_EQ(again, zombie);
    // Read at the start of the new life and compared a second later, in which a fire still running
    // would have burnt about ten times.
    const int hp = again->CurHP();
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
    // One blow of 9 must cost 9: a listener left from the earlier life would apply it twice.
    Hit(*again, *bullet, false);
    EXPECT_EQ(again->CurHP(), hp - 9);
}

TEST_F(ZombieTest, ZonesHideTheBulletThenPassItOn) {
    Zombie* zombie = Spawn(100);
    GameObject* blast = scene.CreateObject("Blast");
    for (bool head : {false, true}) {
        GameObject* pellet = scene.CreateObject("Pellet", blast);
        auto* bullet = pellet->AddComponent<SpyBullet>();
        bullet->attack = 9;
        bullet->distance = 100;
        Ref<GameObject> kept(pellet);
        const int hp = zombie->CurHP();
        if (head) {
            // Unlike the fixture's Hit, this is the full way in: the zone hides the bullet first,
            // then passes it on, and the damage still counts.
            zombie->zombieHead->OnHeadHurt(bullet);
        } else {
            zombie->zombieBody->OnBodyHurt(bullet);
        }
        EXPECT_EQ(hp - zombie->CurHP(), head ? 18 : 9);
        // The destruction shows after a step, so the Ref is read after the tick and not before.
        scene.Tick(kStep);
        EXPECT_FALSE(kept) << "a pellet is destroyed when it hides";
    }
    // The zones accept null and do nothing, so the total stays at 100 less 9 and 18.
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
        // Real bullets, not spies: here the effect has to come out of the pool.
        Bullet* bullet = c.repel ? object->AddComponent<RepelBullet>() : object->AddComponent<Bullet>();
        bullet->position = {1, 2, 3};
        bullet->PlayParticle();
        const std::vector<GameObject*> effects = InUse(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->position(), Vector3(1, 2, 3));
        if (!c.repel) {
            EXPECT_TRUE(effects[0]->Find("san (1)")->GetComponent<ParticleSystem>()->isPlaying());
        }
        // Brackets the effect's return between 0.9 s and 1.1 s.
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
    // Restarts the number 0.3 s into a pop-in of 0.5 s. At 0.6 s the first one would be over, so a
    // scale above zero there shows that it was dropped.
    explodeHead->PlayAnimation(7);
    EXPECT_EQ(explodeHead->number->text, "X7");
    Run(0.3f);  // past the end of the first pop-in
    EXPECT_GT(burst->localScale().x, 0.0f) << "restarted, not ended by the first pop-in";
    // Brings the second pop-in to 0.56 s, just past its 0.5 s, when the scale must be zero again.
    Run(0.26f);
    EXPECT_EQ(burst->localScale(), Vector3::Zero());
}

}  // namespace
}  // namespace zp
