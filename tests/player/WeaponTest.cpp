/*
 * Fires weapons in a small scene and checks ammunition, cooldown, refill, launched bullets, sounds
 * and vibration against worked numbers. The fixture builds the pool, sound manager and camera for
 * a test; Make then adds a configured weapon, Fire requests a shot, and Run or a direct tick moves
 * time on. Results are read from the weapon's fields, the pool, the scene's roots, the recording
 * host and the list of played sounds. The counting buff is one static object shared between tests,
 * so its count has to be reset before it is used.
 */
#include "player/Weapon.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "player/Bullet.h"
#include "player/BulletPool.h"
#include "player/FireWeapon.h"
#include "player/Gatlin.h"
#include "player/WeaponBuff.h"
#include "presentation/SoundManager.h"
#include "scene/BulletTemplates.h"
#include "support/FreshRun.h"
#include "support/RecordingHost.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;

// Counts the shots that pass the weapon's own checks, then spends as usual.
class CountingBuff : public WeaponBuff {
public:
    // Outlives a single test, so SetUp and the loops that read it put shots back to 0; otherwise
    // counts would add up from case to case.
    static CountingBuff Instance;
    int shots = 0;
    void ShootBullet(Weapon& weapon, Vector3 point) override {
        ++shots;
        // The base call does the spending. Without it the count would stay put and the last unit
        // could not bring the weapon to zero.
        WeaponBuff::ShootBullet(weapon, point);
    }
};
CountingBuff CountingBuff::Instance;

class SpyWeapon : public Weapon {
public:
    int stops = 0;
    // Replaces the base behaviour instead of extending it: a stop is counted here and has no other
    // effect.
    void StopFire() override { ++stops; }
};

class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        CountingBuff::Instance.shots = 0;
        scene.Build([&] {
            GameObject* poolObject = scene.CreateObject("ObjectPoolManager");
            pool = poolObject->AddComponent<ObjectPool>(ObjectPoolManager::kPoolName);
            poolObject->AddComponent<ObjectPoolManager>();
            for (PooledTemplate& t : BulletTemplates()) pool->AddTemplate(std::move(t.tmpl), t.keepUnderPool);
            scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
            scene.CreateObject("Main Camera")->AddComponent<Camera>();
        });
        // Connected before the first tick, so sounds played from that tick on are recorded in
        // order.
        soundListener = SoundManager::operationPlayed.Connect([this](const std::string& name) { sounds.push_back(name); });
        scene.Tick(kStep);
    }

    // Builds the weapon inactive and switches it on after its fields, bullet pool and overlay are
    // in place. Activation works from capacity, count and recovery time, as the put-away test
    // shows, so switching it on earlier would run that code on unset values. W selects the class
    // under test, and the default is the spy that counts stops.
    template <typename W = SpyWeapon>
    W* Make(WeaponType type, int capacity, float cooldown, float recovery) {
        W* weapon = nullptr;
        scene.Build([&] {
            GameObject* object = scene.CreateObject("Weapon");
            object->SetActive(false);
            weapon = object->AddComponent<W>();
            weapon->weaponType = type;
            weapon->allBulletCount = capacity;
            weapon->curBulletCount = capacity;
            weapon->bulletTime = cooldown;
            weapon->bulletRecoveryTime = recovery;
            weapon->attack = 7;
            weapon->bulletPool = object->AddComponent<BulletPool>();
            weapon->bulletPool->shotgunBullteTemplate = ShotgunBlastTemplate();
            weapon->overBullteEffect = scene.CreateObject("overBullte", object);
            weapon->overBullteEffect->SetActive(false);
        });
        weapon->gameObject()->SetActive(true);
        return weapon;
    }

    void Run(float seconds) {
        // Rounds to the nearest whole step, so a quotient slightly under an integer does not lose
        // a tick: 0.1 s is meant to be 5 steps, not 4.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // Looks at root objects only. Blasts show up here by name, whereas tracers and hit bullets are
    // counted through the pool.
    std::size_t Roots(const std::string& name) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) n += scene.GetRoot(i)->name == name ? 1 : 0;
        return n;
    }

    RecordingHost host;
    // The settings hold a pointer to host, so host is declared first and destroyed after this run.
    // The scene below is in turn destroyed before the run.
    testing::FreshRun run{testing::TestRunSettings(&host)};
    Scene scene;
    ObjectPool* pool = nullptr;
    std::vector<std::string> sounds;
    // Declared last and therefore destroyed first, while the vector its callback writes to still
    // exists.
    Connection soundListener;
};

TEST_F(WeaponTest, AShotRequestChecksAmmunitionAndCooldown) {
    struct Case {
        const char* name;
        int count;
        bool ready;
        bool shot;
        int countAfter;
        int stops;
    };
    // The stop belongs to a count of exactly zero, whether reached by this shot (1 to 0) or found
    // on arrival. A count of -1 refuses the shot without a stop, and a weapon that is cooling down
    // keeps its 5 units.
    const Case cases[] = {
        {"ready with ammunition", 5, true, true, 4, 0},
        {"the last unit", 1, true, true, 0, 1},
        {"empty", 0, true, false, 0, 1},
        {"negative count", -1, true, false, -1, 0},
        {"cooling down", 5, false, false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingBuff::Instance.shots = 0;
        SpyWeapon* weapon = Make(WeaponType::Chain, 10, 0.5f, 1.0f);
        weapon->weaponBuff = &CountingBuff::Instance;
        // Count and readiness are set after Make because activating a weapon sets them itself.
        weapon->curBulletCount = c.count;
        weapon->IsShoot = c.ready;
        weapon->Fire({0, 0, 10});
        EXPECT_EQ(CountingBuff::Instance.shots, c.shot ? 1 : 0);
        EXPECT_EQ(weapon->curBulletCount, c.countAfter);
        EXPECT_EQ(weapon->stops, c.stops);
        if (c.shot) {
            EXPECT_FALSE(weapon->IsShoot);
            EXPECT_FLOAT_EQ(weapon->EnergyFill(), c.countAfter / 10.0f);
        }
        scene.Destroy(weapon->gameObject());
        scene.Tick(kStep);
    }
}

TEST_F(WeaponTest, RequestsEveryFrameGiveOneShotPerCooldown) {
    struct Case {
        float cooldown;
        int frames;
        int shots;
    };
    // A shot waits for the first frame at or after the end of its cooldown. 0.12 s is 7.2 frames
    // of 1/60 s, so shots fall on frames 0, 8, 16 up to 56, which makes 8; carrying the fraction
    // over would fit in a ninth at frame 58. For 0.3 s the gap is 18 frames, giving shots at 0,
    // 18, 36 and 54.
    const Case cases[] = {{0.1f, 60, 10}, {0.12f, 60, 8}, {0.3f, 60, 4}, {1.0f, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        CountingBuff::Instance.shots = 0;
        // A capacity of 1000 keeps ammunition from running out, so cooldown alone limits the
        // shots.
        SpyWeapon* weapon = Make(WeaponType::Chain, 1000, c.cooldown, 0.01f);
        weapon->weaponBuff = &CountingBuff::Instance;
        for (int i = 0; i < c.frames; ++i) {
            weapon->Fire({0, 0, 10});
            scene.Tick(1.0f / 60.0f);
        }
        EXPECT_EQ(CountingBuff::Instance.shots, c.shots);
        scene.Destroy(weapon->gameObject());
        scene.Tick(kStep);
    }
}

TEST_F(WeaponTest, AnEmptyBarPausesASecondThenRefillsInCapacityTimesRecoverySquared) {
    SpyWeapon* weapon = Make(WeaponType::Chain, 10, 0.1f, 1.0f);
    weapon->curBulletCount = 0;
    // The bar has its own setter and does not follow a count written directly, so both are emptied
    // by hand.
    weapon->EnergyFill(0.0f);
    Run(0.1f);
    EXPECT_TRUE(weapon->overBullteEffect->activeSelf());
    // Together with the run above this is the full second of pause, at the end of which nothing
    // has been regained.
    Run(0.9f);
    EXPECT_EQ(weapon->curBulletCount, 0);
    EXPECT_FLOAT_EQ(weapon->EnergyFill(), 0.0f);
    // 0.002 of the bar per physics step.
    Run(1.1f);
    // Refilling takes 10 * 1.0 squared = 10 s, and 1.1 s is 55 steps of 0.002, or 0.11 of the bar.
    // The count is that share of 10 rounded down: 1.
    EXPECT_NEAR(weapon->EnergyFill(), 0.11f, 0.005f);
    EXPECT_EQ(weapon->curBulletCount, 1);
    EXPECT_FALSE(weapon->overBullteEffect->activeSelf());
    Run(3.9f);
    EXPECT_NEAR(weapon->EnergyFill(), 0.5f, 0.005f);
    // 255 steps would add 0.51 to the half-full bar; it stops at 1 and the count at 10.
    Run(5.1f);
    EXPECT_FLOAT_EQ(weapon->EnergyFill(), 1.0f);
    EXPECT_EQ(weapon->curBulletCount, 10);
}

TEST_F(WeaponTest, PutAwayAWeaponRegainsOneUnitPerRecoveryTime) {
    struct Case {
        int before;
        float away;
        float recovery;
        int after;
    };
    // Whole recovery times are added and the rest is dropped: 3.5 s away at 1 s each turns 2 into
    // 5, and 1.9 s turns 0 into 1. The sum is capped at capacity, so 8 plus 10 gives 10.
    const Case cases[] = {{2, 3.5f, 1.0f, 5}, {0, 1.9f, 1.0f, 1}, {8, 10.0f, 1.0f, 10}, {3, 1.0f, 0.5f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SpyWeapon* weapon = Make(WeaponType::Chain, 10, 0.1f, c.recovery);
        EXPECT_EQ(weapon->curBulletCount, 10);  // never put away: full
        weapon->curBulletCount = c.before;
        weapon->gameObject()->SetActive(false);
        Run(c.away);
        weapon->gameObject()->SetActive(true);
        EXPECT_EQ(weapon->curBulletCount, c.after);
        EXPECT_FLOAT_EQ(weapon->EnergyFill(), c.after / 10.0f);
        EXPECT_TRUE(weapon->IsShoot);
        scene.Destroy(weapon->gameObject());
        scene.Tick(kStep);
    }
}

TEST_F(WeaponTest, InfiniteEnergySpendsNothingButTheFlameWeaponStillSpends) {
    // With a recovery time of 100 nothing noticeable is regained during the test, so the counts
    // show spending alone.
    SpyWeapon* rifle = Make(WeaponType::Chain, 10, 0.1f, 100.0f);
    rifle->weaponBuff = &WeaponEnergyBuff::Instance;
    rifle->Fire({0, 0, 10});
    EXPECT_EQ(rifle->curBulletCount, 10);
    // The energy buff waives the cost but not the cooldown, hence the 0.2 s wait before the next
    // shot.
    EXPECT_FALSE(rifle->IsShoot);
    rifle->weaponBuff = &WeaponNullBuff::Instance;
    Run(0.2f);
    rifle->Fire({0, 0, 10});
    EXPECT_EQ(rifle->curBulletCount, 9);

    FireWeapon* flame = Make<FireWeapon>(WeaponType::MeleeAttackGroup, 10, 0.1f, 100.0f);
    flame->weaponBuff = &WeaponEnergyBuff::Instance;
    flame->Fire({0, 0, 10});
    EXPECT_EQ(flame->curBulletCount, 9);
    EXPECT_EQ(Roots("ShotgunBullte"), 1u);
}

TEST_F(WeaponTest, TheFlameWeaponsLastUnitVibratesAndSoundsWithoutABlast) {
    FireWeapon* flame = Make<FireWeapon>(WeaponType::MeleeAttackGroup, 10, 0.1f, 100.0f);
    flame->curBulletCount = 1;
    flame->Fire({0, 0, 10});
    EXPECT_EQ(flame->curBulletCount, 0);
    EXPECT_EQ(Roots("ShotgunBullte"), 0u);
    EXPECT_EQ(host.CountOf("Shake"), 1u);
    // Compares the whole list, so a second sound would fail the test as well as a wrong one.
    EXPECT_EQ(sounds, std::vector<std::string>{"PlayFireWeaponSound"});
}

TEST_F(WeaponTest, EachKindLaunchesItsBulletsVibratesAndSounds) {
    struct Case {
        WeaponType type;
        bool gatlin;
        const char* sound;
        const char* tracer;  // pooled tracer in use afterwards, or ""
        bool blast;
    };
    const Case cases[] = {
        {WeaponType::Shoots, false, "PlayRifleSound", "Ballistic_01", false},
        {WeaponType::Shoots, true, "PlayGatlinSound", "Ballistic_01", false},
        {WeaponType::HighHurt, false, "PlayHightHurtSound", "Ballistic_01", false},
        {WeaponType::repel, false, "PlayRepelSound", "effect_jituiqiang", false},
        {WeaponType::MeleeAttackGroup, false, "PlayMeleeAttackGroupSound", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        sounds.clear();
        host.calls.clear();
        // No tick runs between this reading and the check after Fire, so the difference comes from
        // this case alone.
        const std::size_t spawned = pool->SpawnedCount();
        Weapon* weapon = c.gatlin ? static_cast<Weapon*>(Make<Gatlin>(c.type, 10, 0.1f, 100.0f))
                                  : static_cast<Weapon*>(Make<Weapon>(c.type, 10, 0.1f, 100.0f));
        weapon->Fire({0, 0, 10});
        EXPECT_EQ(host.CountOf("Shake"), 1u);
        ASSERT_FALSE(host.calls.empty());
        EXPECT_EQ(host.calls[0].args, std::vector<std::string>{"15"});
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0], c.sound);
        EXPECT_EQ(Roots("ShotgunBullte"), c.blast ? 1u : 0u);
        // A tracer and a hit bullet from the pool, or nothing pooled for a blast.
        EXPECT_EQ(pool->SpawnedCount(), spawned + (c.blast ? 0u : 2u));
        scene.Destroy(weapon->gameObject());
        // Lets the shot's effects run on before the next case. The wait is also far longer than
        // the quarter second between vibrations, so this shake cannot hold back the next.
        Run(2.5f);
    }
}

}  // namespace
}  // namespace zp

namespace zp {
namespace {

TEST_F(WeaponTest, WithVibrationOffNoShotAsksTheHostToVibrate) {
    GameSettings quiet;
    quiet.vibration = false;
    Settings::Apply(quiet);
    Weapon* rifle = Make<Weapon>(WeaponType::Shoots, 10, 0.1f, 100.0f);
    FireWeapon* flame = Make<FireWeapon>(WeaponType::MeleeAttackGroup, 10, 0.1f, 100.0f);
    // Shots are 0.2 s apart against a cooldown of 0.1 s, so all three go through and the rifle
    // drops from 10 to 7.
    for (int i = 0; i < 3; ++i) {
        rifle->Fire({0, 0, 10});
        flame->Fire({0, 0, 10});
        Run(0.2f);
    }
    EXPECT_EQ(rifle->curBulletCount, 7);
    EXPECT_EQ(host.CountOf("Shake"), 0u);

    // Switched on again, the next shot vibrates.
    Settings::Apply(GameSettings());
    // This rifle was made while vibration was off, so the setting has to be looked up when firing
    // and not stored at creation.
    rifle->Fire({0, 0, 10});
    EXPECT_EQ(host.CountOf("Shake"), 1u);
}

// Ten rounds a second ask the phone to vibrate four times: at the first
// round and then at the first round a quarter of a second after the last buzz.
TEST_F(WeaponTest, AHeldRifleVibratesAtMostOncePerQuarterSecond) {
    Weapon* rifle = Make<Weapon>(WeaponType::Shoots, 20, 0.1f, 100.0f);
    for (int i = 0; i < 10; ++i) {
        rifle->Fire({0, 0, 10});
        Run(0.1f);
    }
    EXPECT_EQ(rifle->curBulletCount, 10);
    // Rounds fall every 0.1 s, so the first one past each quarter second comes after 0.3 s: shakes
    // at 0, 0.3, 0.6 and 0.9 s.
    EXPECT_EQ(host.CountOf("Shake"), 4u);
}

}  // namespace
}  // namespace zp
