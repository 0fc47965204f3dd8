/*
 * Checks how a battle splits its zombies over the spawn areas, releases waves on a timer, sends
 * zombies to their destinations, counts deaths and drops, and holds still on a pause. The two area
 * tests use a bare scene and set the manager's shares by hand. The battle tests run the real
 * scene, mostly through StartAt, which also hooks a listener that records spawns. Time then moves
 * in 0.02 s ticks, and the tests read those records and the manager's counters.
 */
#include "waves/MonsterManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "data/LevelPropExplodeRate.h"
#include "data/ResourceManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "props/PropManager.h"
#include "support/GameFixture.h"
#include "waves/DestinationManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ClonedZombie.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

namespace fs = std::filesystem;

// The rectangle lies on the ground, so its y and height are matched against world z. A thousandth
// of slack absorbs float rounding at the edges.
bool Inside(const Rect& r, Vector3 p) {
    return p.x >= r.x - 1e-3f && p.x <= r.x + r.width + 1e-3f && p.z >= r.y - 1e-3f && p.z <= r.y + r.height + 1e-3f;
}

// Each of the first two shares is the total times its fraction, cut to a whole number; the third
// area gets what is left, so rounding loses no zombie. For 10 at 0.35 and 0.35 that is 3, 3 and 4.
TEST(MonsterManagerAreas, CountsTruncateAndTheThirdAreaTakesTheRest) {
    struct Case {
        int total;
        float first, second;
        int expectFirst, expectSecond, expectThird;
    };
    // The last case shows both sides of the cut: 3 at 0.34 is 1.02 and gives 1, 3 at 0.33 is 0.99
    // and gives 0, which leaves 2.
    const Case cases[] = {
        {10, 0.35f, 0.35f, 3, 3, 4}, {10, 0.0f, 0.0f, 0, 0, 10}, {7, 0.35f, 0.35f, 2, 2, 3},
        {5, 0.5f, 0.5f, 2, 2, 1},    {1, 0.35f, 0.35f, 0, 0, 1}, {3, 0.34f, 0.33f, 1, 0, 2},
    };
    Scene scene;
    scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    auto* waves = scene.CreateObject("MonsterManager")->AddComponent<MonsterManager>();
    for (const Case& c : cases) {
        waves->first = c.first;
        waves->second = c.second;
        waves->GetCurAreaCount(c.total);
        EXPECT_EQ(waves->firstCount, c.expectFirst) << c.total << " " << c.first;
        EXPECT_EQ(waves->secondCount, c.expectSecond) << c.total << " " << c.first;
        EXPECT_EQ(waves->thirdCount, c.expectThird) << c.total << " " << c.first;
    }
}

// GetRandRect spends one place of the area it picks, so ten draws on ten places must give 3, 3 and
// 4 in whatever order they fall.
TEST(MonsterManagerAreas, EachDrawTakesAPlaceUntilNoneAreLeft) {
    Scene scene;
    scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    auto* waves = scene.CreateObject("MonsterManager")->AddComponent<MonsterManager>();
    waves->firstArea = {0, 0, 1, 1};
    waves->secondArea = {10, 0, 1, 1};
    waves->thirdArea = {20, 0, 1, 1};
    Random::Seed(9);
    waves->first = 0.35f;
    waves->second = 0.35f;
    waves->GetCurAreaCount(10);
    std::map<float, int> byArea;
    for (int i = 0; i < 10; ++i) byArea[waves->GetRandRect().x]++;
    EXPECT_EQ(byArea[0.0f], 3);
    EXPECT_EQ(byArea[10.0f], 3);
    EXPECT_EQ(byArea[20.0f], 4);
    // With no places left a draw of 0 gives the empty rectangle.
    int empty = 0;
    // The counts are set back before every draw because a draw can push one below zero.
    for (int i = 0; i < 200; ++i) {
        waves->firstCount = waves->secondCount = waves->thirdCount = 0;
        Rect r = waves->GetRandRect();
        empty += r.width == 0 && r.height == 0 ? 1 : 0;
    }
    EXPECT_GT(empty, 20);
    // Draws past the wave's places (the counts run below 0) still end: any
    // area, or the empty rectangle, as with none left.
    waves->firstCount = waves->secondCount = waves->thirdCount = 0;
    for (int i = 0; i < 20; ++i) waves->GetRandRect();
    EXPECT_LE(waves->firstCount + waves->secondCount + waves->thirdCount, 0);
}

// A battle on the real scene, from a save at the given level with the
// tutorial's first steps done; tables may be patched first.
class Battle : public testing::GameFixture {
protected:
    // The base teardown goes first. The resource root is set through a static call, so without the
    // reset later tests would still read the patched copy. The error code overload keeps a failed
    // delete from throwing.
    void TearDown() override {
        GameFixture::TearDown();
        ResourceManager::SetRoot(ZPOST_TEST_RESOURCES);
        if (!patched.empty()) {
            std::error_code ec;
            fs::remove_all(patched, ec);
        }
    }

    // Call it before StartAt. The resources are copied under the save directory and the root is
    // switched there, so the edit stays out of the shared files.
    void Patch(const std::function<void(nlohmann::json& weights)>& edit) {
        patched = save.dir() / "resources";
        fs::copy(ZPOST_TEST_RESOURCES, patched, fs::copy_options::recursive);
        nlohmann::json weights;
        // Both streams are temporaries that close at the end of their statement: the file is free
        // again before it is rewritten, and the new text is flushed before the root points to it.
        std::ifstream(patched / "AllZombieWeight.json") >> weights;
        edit(weights);
        std::ofstream(patched / "AllZombieWeight.json") << weights.dump();
        ResourceManager::SetRoot(patched);
    }

    // The order matters: the save and the seed come before Start, the listener can only be hooked
    // once the scene's manager exists, and the button is pressed last so that the first spawn is
    // logged too.
    void StartAt(int level) {
        PlayerInfo info(101, 0, level, 1001, 1014, 1007, false, false, true, 0);
        info.guidance.startGame = info.guidance.pistol = info.guidance.shotgun = true;
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(42);
        Start();
        waves = MonsterManager::Instance;
        spawnLog = waves->zombies.changed.Connect([this](ListChange change, Zombie* const& z) {
            if (change == ListChange::Added) spawns.push_back({scene->time().time, z->qiality, z->gameObject()->position()});
        });
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    }

    // Rounds to the nearest tick, since a float quotient just under a whole number would lose one
    // if cut: 7.9 s is 395 ticks.
    void Seconds(float s) {
        const int steps = static_cast<int>(std::lround(s / 0.02f));
        for (int i = 0; i < steps; ++i) scene->Tick(0.02f);
    }

    struct Spawn {
        double time;
        int quality;
        Vector3 position;
    };
    // Grows in spawn order and is not cleared by StartAt, so a second battle in one test adds to
    // it.
    std::vector<Spawn> spawns;
    Connection spawnLog;
    MonsterManager* waves = nullptr;
    fs::path patched;
};

// Waves of 5, 7 and 10 fill spawns 0 to 4, 5 to 11 and 12 to 21, which is how the indices below
// pick a wave.
TEST_F(Battle, LevelThreeReleasesEveryWaveOnItsTimer) {
    StartAt(3);
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->counts, (std::vector<int>{5, 7, 10}));
    EXPECT_EQ(waves->currentNumber, 1);  // the first wave starts with the fight

    Seconds(7.9f);
    EXPECT_EQ(spawns.size(), 5u);
    // One spawn every half second, from the start of the fight.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(spawns[i].time, 0.5 * static_cast<double>(i), 0.021);
    EXPECT_TRUE(waves->canCreate);
    EXPECT_EQ(waves->currentNumber, 1);

    // The first timed wave comes 8 ticks after the fight started, the next 16 later.
    Seconds(0.2f);
    EXPECT_EQ(waves->currentNumber, 2);
    // The tolerance is a little over one 0.02 s tick, so a spawn may land one tick off.
    EXPECT_NEAR(spawns[5].time, 8.0, 0.021);
    Seconds(16.0f);
    EXPECT_EQ(waves->currentNumber, 3);
    Seconds(6.0f);
    ASSERT_EQ(spawns.size(), 22u);

    // The wave of 10 at 0.35 / 0.35 / 0.30: 3, 3 and 4 places.
    int inArea[3] = {0, 0, 0};
    for (std::size_t i = 12; i < 22; ++i) {
        const Vector3 p = spawns[i].position;
        inArea[0] += Inside(waves->firstArea, p) ? 1 : 0;
        inArea[1] += Inside(waves->secondArea, p) ? 1 : 0;
        inArea[2] += Inside(waves->thirdArea, p) ? 1 : 0;
    }
    EXPECT_EQ(inArea[0], 3);
    EXPECT_EQ(inArea[1], 3);
    EXPECT_EQ(inArea[2], 4);
    // Every zombie came through a portal.
    for (Zombie* z : waves->zombies) EXPECT_TRUE(z->particlePortal);
}

TEST_F(Battle, ZombiesWalkToTheDestinationNearestTheirSpawnAndStandThere) {
    StartAt(3);
    // The post's trigger in front of the points would kill them on arrival.
    scene->Find("GameManager")->GetComponent<Collider>()->SetEnabled(false);
    Seconds(3.0f);
    std::vector<Zombie*> all(waves->zombies.begin(), waves->zombies.end());
    ASSERT_EQ(all.size(), 5u);
    ASSERT_EQ(spawns.size(), 5u);
    // The nearest point to where each one appeared, as a stand-in object.
    GameObject* probe = scene->CreateObject("probe");
    // Zombies and spawn records are matched by index, which holds because both grow in joining
    // order and none has left the list yet.
    for (std::size_t i = 0; i < all.size(); ++i) {
        probe->position(spawns[i].position);
        EXPECT_EQ(all[i]->target.Get(), DestinationManager::Instance->GetMinDistance(probe)) << i;
    }
    Seconds(60.0f);
    for (Zombie* z : all) {
        ASSERT_TRUE(z->target);
        // Standing at the point, give or take the crowd pushing them apart.
        EXPECT_LT(Vector3::Distance(z->gameObject()->position(), z->target->position()), 2.0f)
            << z->gameObject()->name << " at z " << z->gameObject()->position().z;
        EXPECT_LT(z->gameObject()->position().z, 5.5f);
    }
}

TEST_F(Battle, FirstAreaZombiesWaitTwoSecondsLonger) {
    StartAt(3);
    // Log when each zombie starts walking.
    std::map<Zombie*, double> walkedAt;
    std::map<Zombie*, double> spawnedAt;
    std::map<Zombie*, bool> firstArea;
    for (int step = 0; step < 600; ++step) {
        scene->Tick(0.02f);
        for (Zombie* z : waves->zombies) {
            // The area is noted on the first tick a zombie is seen, before it can walk out of the
            // place it spawned in.
            if (!spawnedAt.count(z)) {
                spawnedAt[z] = scene->time().time;
                firstArea[z] = Inside(waves->firstArea, z->gameObject()->position());
            }
            if (!walkedAt.count(z) && z->GetActionType() == ActionType::Walk) walkedAt[z] = scene->time().time;
        }
    }
    ASSERT_FALSE(walkedAt.empty());
    for (const auto& [z, t] : walkedAt) {
        const double idle = t - spawnedAt[z];
        EXPECT_NEAR(idle, firstArea[z] ? waves->idleTime + 2.0 : waves->idleTime, 0.05);
    }
}

// Kinds named in the table take the wave's last places: of 5, three are drawn as quality 1 or 2,
// then come 12 and 16 in the order written.
TEST_F(Battle, FixedKindsComeLastAndUseTheirOwnAreas) {
    Patch([](nlohmann::json& weights) {
        for (auto& config : weights["weightConfigs"]) {
            if (config["id"] == 1003) config["zombieWeights"][0]["zombieTypeString"] = "12,16";
        }
    });
    StartAt(3);
    Seconds(3.5f);
    ASSERT_EQ(spawns.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(spawns[static_cast<std::size_t>(i)].quality == 1 || spawns[static_cast<std::size_t>(i)].quality == 2);
    EXPECT_EQ(spawns[3].quality, 12);
    EXPECT_TRUE(Inside(waves->thirdArea, spawns[3].position));
    EXPECT_EQ(spawns[4].quality, 16);
    EXPECT_TRUE(Inside(waves->teleportArea, spawns[4].position));
}

// Progress is one minus deaths over the total, and clones raise that total. With a level total of
// 20, one dead splitter leaves 1 - 1/22.
TEST_F(Battle, ProgressCountsClonesAndIgnoresDeathsBeforeTheFirstWave) {
    StartAt(1);  // level 1 on a finished guide: the fight starts at once
    ASSERT_EQ(waves->currentNumber, 1);
    const int total = LevelManager::Instance->GetLevel()->CountTotal();

    // A splitter dies: two clones join, the denominator grows by two.
    Zombie* splitter = waves->CreateZombie(waves->secondArea, 12);
    ASSERT_NE(splitter, nullptr);
    ASSERT_NE(dynamic_cast<ClonedZombie*>(splitter), nullptr);
    splitter->TotalHP(9);
    waves->zombies.Add(splitter);
    Seconds(0.1f);
    // Taken after the ticks, which may add a spawn of the battle's own; the death then removes one
    // zombie and adds two without another tick.
    const std::size_t before = waves->zombies.size();
    splitter->CurHP(0);
    EXPECT_EQ(waves->cloneTotal, 2);
    EXPECT_EQ(waves->zombies.size(), before - 1 + 2);
    Zombie* clone = waves->zombies[waves->zombies.size() - 1];
    EXPECT_EQ(clone->gameObject()->name, "Zombie12_Clone");
    EXPECT_EQ(clone->TotalHP(), 4);  // half of 9
    EXPECT_EQ(clone->CurHP(), 4);
    EXPECT_FLOAT_EQ(waves->GameProgress(), 1.0f - 1.0f / static_cast<float>(total + 2));
}

// StartAt is not used, as it marks the guide's steps as done. Here the battle stays at wave 0,
// where a death adds nothing to the count and progress stays full.
TEST_F(Battle, AZombieRemovedBeforeTheFirstWaveDoesNotCount) {
    PlayerInfo info(101, 0, 1, 0, 0, 1007, false, false, true, 0);  // level 1, guide not done
    save.store().Set(GameData::PlayerString, info);
    Start();
    waves = MonsterManager::Instance;
    scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    ASSERT_EQ(waves->currentNumber, 0);  // the guide holds the waves back
    Zombie* early = waves->CreateZombie(waves->firstArea, 1);
    ASSERT_NE(early, nullptr);
    waves->zombies.Add(early);
    early->CurHP(0);
    EXPECT_EQ(waves->deathZombieCount, 0);
    EXPECT_FLOAT_EQ(waves->GameProgress(), 1.0f);
}

// The 400 kills run without a tick in between, so the drops come from these deaths alone. At level
// 3 the 0.04 margin allows 16 drops either way.
TEST_F(Battle, PropDropsByChanceOnLevelThreeAndAlwaysOnLevelFourBeforeThePropGuide) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        scene.reset();
        StartAt(level);
        PropManager* props = PropManager::Instance;
        const int before = props->propsCreated;
        const int kills = 400;
        for (int i = 0; i < kills; ++i) {
            Zombie* z = waves->CreateZombie(waves->secondArea, 1);
            ASSERT_NE(z, nullptr);
            waves->zombies.Add(z);
            z->CurHP(0);
        }
        const int drops = props->propsCreated - before;
        if (level == 4) {
            EXPECT_EQ(drops, kills);
        } else {
            const float chance = LevelManager::Instance->GetCurLevelExplodeRate()->GetMaxExplodeRate();
            EXPECT_NEAR(static_cast<double>(drops) / kills, chance, 0.04);
            EXPECT_LT(drops, kills / 2);
        }
    }
}

TEST_F(Battle, PauseHoldsTheZombiesAndTheWaveTimer) {
    StartAt(3);
    // The first wave is out by now and the second, due at 8 s, is not. The 5 s spent paused would
    // cross that mark if the timer still ran.
    Seconds(5.0f);
    waves->PauseAllZombie();
    const int ticks = waves->timeRefresh;
    std::vector<Vector3> where;
    for (Zombie* z : waves->zombies) where.push_back(z->gameObject()->position());
    ASSERT_FALSE(where.empty());
    Seconds(5.0f);
    EXPECT_EQ(waves->timeRefresh, ticks);
    std::size_t i = 0;
    // Positions are matched by index, which relies on no zombie joining or leaving the list while
    // paused.
    for (Zombie* z : waves->zombies) {
        // The hold starts a frame after the pause: at most that frame's steps of walking.
        EXPECT_LT(Vector3::Distance(z->gameObject()->position(), where[i++]), 0.2f);
    }
    waves->PlayAllZombie();
    Seconds(2.0f);
    EXPECT_GT(waves->timeRefresh, ticks);
}

}  // namespace
}  // namespace zp
