// The fixture of the plain zombie's tests (ZombieTest, ZombieHitTest,
// ZombieBarTest, ZombieStatusTest) and the stand-ins they share.
#pragma once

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
#include "support/Pooled.h"
#include "support/TempSave.h"
#include "waves/DestinationManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Bloodstain.h"
#include "zombies/ExplodeHead.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp::testing {

// The length of one tick in seconds; 50 make a second. Run turns its seconds into a number of
// these.
inline constexpr float kStep = 0.02f;
inline constexpr float kSpeed = 2.0f;
inline constexpr Vector3 kSpawn{0, 0, 20};
// The one zombie template in this fixture's pool. Spawn uses it for every quality, so a test of
// the quality changes only the config and not the model.
inline constexpr const char* kModel = "Zombie03";

// BuildZombie makes an animator state and a transition for each of these. An action a test sets
// must be listed here, or the animator has no state of its name.
inline constexpr ActionType kActions[] = {ActionType::Walk,     ActionType::Walking,  ActionType::Dying,
                                          ActionType::Death,    ActionType::Punching, ActionType::Scream,
                                          ActionType::Run,      ActionType::Idle,     ActionType::Attack};

// Counts hit effects instead of taking them from the pool.
class SpyBullet : public Bullet {
public:
    int particles = 0;
    // Nothing is taken from the pool, so the copies a test finds in use there do not come from
    // these bullets.
    void PlayParticle() override { ++particles; }
};

// A spy of its own because it has to be a RepelBullet; a test asks for it as
// MakeBullet<SpyRepelBullet>.
class SpyRepelBullet : public RepelBullet {
public:
    int particles = 0;
    void PlayParticle() override { ++particles; }
};

// Stands in for an aura's strategy: a look of its own and double speed.
class DoubleSpeedBuff : public ZombieBuff {
public:
    // Only declared here, as the class is not complete yet. The inline definition below the class
    // lets several test files include this header without defining the object twice.
    static DoubleSpeedBuff Instance;
    // Works from moveSpeed and not from the agent's present speed, so calling it again keeps 4 for
    // a zombie of speed 2 instead of going on to 8.
    void Move(Zombie& zombie) override { zombie.agent->speed(zombie.moveSpeed * 2); }
    void EnterBuff(Zombie& zombie) override {
        zombie.SpeedUpBuffMode();
        zombie.InvincibleBuffMode();
        Move(zombie);
    }
};
inline DoubleSpeedBuff DoubleSpeedBuff::Instance;

inline GameObject* Effect(Scene& s, GameObject* root, const char* name) {
    GameObject* effect = s.CreateObject(name, root);
    // Off from the start, so an effect found active in a test was switched on by the zombie.
    effect->SetActive(false);
    return effect;
}

// A zombie as the templates build one: the zones two levels below the root.
inline GameObject* BuildZombie(Scene& s, GameObject* parent) {
    GameObject* root = s.CreateObject(kModel, parent);
    auto* zombie = root->AddComponent<Zombie>();
    auto* agent = root->AddComponent<NavMeshAgent>();
    // Enough to reach kSpeed within a single tick, 100 * 0.02 = 2, so tests need not allow for a
    // slow start.
    agent->acceleration(100.0f);
    auto* animator = root->AddComponent<Animator>();
    for (ActionType action : kActions) {
        animator->AddState(ActionTypeName(action), 1.0f, true);
        animator->AddTransition(ActionTypeName(action), ActionTypeName(action));
    }
    animator->SetDefaultState("Idle");
    animator->AddFloat("Walk");
    GameObject* model = s.CreateObject("Model", root);
    auto* renderer = model->AddComponent<SkinnedMeshRenderer>();
    GameObject* head = s.CreateObject("Head", model);
    head->layer("Zombie");
    // The zones overlap a little at the neck: the head's sphere reaches from 1.45 to 1.95 and the
    // body's capsule from 0.3 to 1.7.
    head->localPosition({0, 1.7f, 0});
    Collider::AddSphere(*head, 0.25f);
    auto* headZone = head->AddComponent<ZombieHead>();
    GameObject* body = s.CreateObject("Body", model);
    body->layer("Zombie");
    body->localPosition({0, 1.0f, 0});
    Collider::AddCapsule(*body, 0.4f, 1.4f);
    auto* bodyZone = body->AddComponent<ZombieBody>();
    // The links go both ways: a zone reports its hits to its parent, and tests and the zombie
    // reach the zones through the zombie. Built in code, none of these fields is filled in by
    // itself, so a new field in Zombie needs its line here.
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

inline Template Plain(const std::string& name) {
    // The name is captured by value because the pool calls the function later, when the argument
    // is gone.
    return Template{name, [name](Scene& s, GameObject* parent) { return s.CreateObject(name, parent); }};
}

inline Template HitEffect(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) {
                        GameObject* root = s.CreateObject(name, parent);
                        // The particles sit on a child and do not start by themselves, so they
                        // play only when the code asks for it.
                        s.CreateObject("san (1)", root)->AddComponent<ParticleSystem>()->playOnAwake = false;
                        return root;
                    }};
}

inline Template Bar(const std::string& name) {
    return Template{name, [name](Scene& s, GameObject* parent) {
                        // The bar carries its template's name, which is how a test tells a red one
                        // from a violet one.
                        GameObject* bar = s.CreateObject(name, parent);
                        bar->AddComponent<RectTransform>()->sizeDelta = {80, 10};
                        bar->AddComponent<Slider>();
                        return bar;
                    }};
}

// A small battle field for one zombie model at a time: the camera, a walkable
// field with two destinations, the hub's bar container, the pool with the
// zombie and its effects, and the managers a zombie calls.
class ZombieTest : public ::testing::Test {
public:
    void SetUp() override {
        // Seeded before the scene is built so that random choices, in building as well as in play,
        // are the same on each run.
        Random::Seed(11);
        scene.Build([&] { BuildScene(); });
        // Connected after the build, so the list holds only sounds from the first tick on.
        soundListener = SoundManager::operationPlayed.Connect([this](const std::string& name) { sounds.push_back(name); });
        scene.Tick(kStep);
    }

    void TearDown() override {
        // An error logged at any point still in the log fails the test, even if its own checks
        // passed. A test that expects an error has to clear the log before it ends.
        for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }

    void BuildScene() {
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        auto* field = scene.CreateObject("Field")->AddComponent<NavMeshSurface>();
        // A box one unit thick with its middle at y -0.5, so its top is the ground at y 0. It
        // spans x from -30 to 30 and z from -20 to 40, which holds the spawn point and both
        // destinations.
        field->geometry.walkable.push_back(NavBox{{0, -0.5f, 10}, {60, 1, 60}});

        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        hpContent = scene.CreateObject("HPContent", canvas);
        hpContent->AddComponent<RectTransform>()->Stretch();
        ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
        // The container and both bar templates are set by hand before a zombie can be hurt, as its
        // first damage asks the UIManager for a bar.
        ui->hpContent = hpContent;
        ui->redHP = Bar("RedHP");
        ui->violetHP = Bar("VioletHP");

        GameObject* poolObject = scene.CreateObject("ObjectPoolManager");
        pool = poolObject->AddComponent<ObjectPool>(ObjectPoolManager::kPoolName);
        pools = poolObject->AddComponent<ObjectPoolManager>();
        pool->AddTemplate(Template{kModel, [](Scene& s, GameObject* parent) { return BuildZombie(s, parent); }});
        pool->AddTemplate(Template{"CoinEffect", [](Scene& s, GameObject* parent) {
                                       GameObject* coin = s.CreateObject("CoinEffect", parent);
                                       // A short wait keeps the tests with coins quick.
                                       coin->AddComponent<Coin>()->delayedTime = 0.3f;
                                       return coin;
                                   }});
        pool->AddTemplate(Plain("effect_sui01"));
        // The stain goes back by itself, as the game's does.
        pool->AddTemplate(Template{"effect_xuehen", [](Scene& s, GameObject* parent) {
                                       GameObject* stain = s.CreateObject("effect_xuehen", parent);
                                       stain->AddComponent<Bloodstain>()->delayeTime = 3.0f;
                                       return stain;
                                   }});
        // These have a particle system inside, unlike the plain burst above, which is an empty
        // object that is only counted.
        for (const char* name : {"hit_02", "effect_jituishouji"}) pool->AddTemplate(HitEffect(name));

        auto* destinations = scene.CreateObject("DestinationManager")->AddComponent<DestinationManager>();
        // Both lie at z 2, in front of the spawn point at z 20. A zombie has some 18 units to go,
        // about 9 s at kSpeed, so shorter tests never see it arrive.
        for (float x : {-3.0f, 3.0f}) {
            GameObject* point = scene.CreateObject("Destination", destinations->gameObject());
            point->position({x, 0, 2});
            destinations->transforms.push_back(point);
        }

        GameObject* managers = scene.CreateObject("Managers");
        text = managers->AddComponent<TextManager>();
        materials = managers->AddComponent<MaterialManager>();
        // Each look gets a material of its own, so a test can tell by the renderer's material
        // which one the zombie wears.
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
        // Starts at scale zero, so a scale above it means that a head shot has brought the burst
        // up.
        burst->localScale(Vector3::Zero());
    }

    Zombie* Spawn(int hp = 100, int quality = 1, Vector3 at = kSpawn) {
        GameObject* object = pools->Take(kModel);
        // Placed and turned before InitZombie, so the new life begins at its spawn point and not
        // where the copy was last used.
        object->position(at);
        object->localEulerAngles({0, 180, 0});
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(100 + quality, quality, hp, kSpeed, 1, 1.0f, {3}), 1.0f, 1.0f);
        return zombie;
    }

    template <typename B = SpyBullet>
    B* MakeBullet(int attack, float range = 100.0f) {
        // Made fresh in the scene and not taken from the pool. The scene owns it, and it can hit
        // several times because nothing puts it back.
        GameObject* object = scene.CreateObject("Bullet");
        object->position({0, 1, 10});
        auto* bullet = object->AddComponent<B>();
        // A stand-in handed to the zones by hand: it must not look ahead or expire by itself.
        bullet->SetEnabled(false);
        bullet->attack = attack;
        bullet->distance = range;
        return bullet;
    }

    static void Hit(Zombie& zombie, Bullet& bullet, bool head) {
        // Calls the zone directly, without physics, so the place of the bullet does not decide
        // whether it hits.
        if (head) {
            zombie.zombieHead->Hit(bullet);
        } else {
            zombie.zombieBody->Hit(bullet);
        }
    }

    void Run(float seconds) {
        // Rounded and not cut off: 0.3 / 0.02 may come out just below 15 as a float, and cutting
        // would lose a step.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // Copies of a pool template that are out of the pool now.
    std::vector<GameObject*> InUse(const std::string& name) const { return testing::InUse(*pool, name); }

    int HeadShotCoin() const { return LevelManager::Instance->GetLevel()->headshotCoin; }

    // Members are built in this order and destroyed in the reverse: the fresh run and the
    // temporary save are there before the scene and outlast it.
    testing::FreshRun run;
    testing::TempSave save;
    Scene scene;
    GameObject* hpContent = nullptr;
    UIManager* ui = nullptr;
    ObjectPool* pool = nullptr;
    ObjectPoolManager* pools = nullptr;
    TextManager* text = nullptr;
    MaterialManager* materials = nullptr;
    CoinManager* coins = nullptr;
    ExplodeHead* explodeHead = nullptr;
    std::vector<std::string> sounds;
    // Declared after the list it writes to, so it is destroyed first and the list is still there
    // for as long as the connection is.
    Connection soundListener;
};

}  // namespace zp::testing
