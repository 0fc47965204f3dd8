// A crowd of real zombies walking over the test field, as the battle bench
// plays it: each step the collision world holds every zombie's zones where
// its walk left them, and each zombie's objects, components and zone
// records lie together in memory, not spread over the heap.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectArena.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scene/TestField.h"
#include "support/DrivenGame.h"
#include "support/TempSave.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

constexpr int kZombies = 40;
constexpr float kStep = 0.02f;

class WalkingCrowd : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        Options options = testing::HeadlessOptions(save.path());
        options.seed = 7;
        game.emplace(options, out);
        ASSERT_TRUE(*game) << game->error;
        bool quit = false;
        std::string error;
        // The first battle's aiming guide holds the level's own waves back.
        game->driver().Execute("click UIButtons/startGame", quit, error);
        game->driver().Execute("frames 2", quit, error);
        BuildTestField(game->game().scene(), TestFieldScaleFor(kZombies));
        const Rect area = TestFieldSpawnArea(TestFieldScaleFor(kZombies));
        auto& director = MonsterManager::Instance;
        for (int i = 0; i < kZombies; ++i) {
            const Rect cell{area.x + area.width * static_cast<float>(i % 8) / 8.0f,
                            area.y + area.height * static_cast<float>(i / 8) / 5.0f, 1.0f, 1.0f};
            if (Zombie* zombie = director->CreateZombie(cell, 1)) director->zombies.Add(zombie);
        }
    }

    void Step() { game->game().scene().Tick(kStep); }

    testing::TempSave save;
    std::ostringstream out;
    std::optional<testing::DrivenGame> game;
};

// The colliders an overlap query finds at a zone's own place.
bool WorldHoldsZoneWhereItIs(const Component& zone) {
    std::vector<Collider*> found;
    Physics::OverlapSphere(zone.gameObject()->position(), 0.01f, LayerMask::Everything(), found);
    const Collider* own = zone.gameObject()->GetComponent<Collider>();
    return std::find(found.begin(), found.end(), own) != found.end();
}

TEST_F(WalkingCrowd, EveryZombiesZonesAreWhereItsWalkLeftThemEveryStep) {
    ASSERT_EQ(MonsterManager::Instance->zombies.size(), static_cast<std::size_t>(kZombies));
    float walked = 0;
    for (int step = 0; step < 300; ++step) {
        Step();
        for (Zombie* zombie : MonsterManager::Instance->zombies) {
            ASSERT_TRUE(WorldHoldsZoneWhereItIs(*zombie->zombieHead.Get())) << "step " << step;
            ASSERT_TRUE(WorldHoldsZoneWhereItIs(*zombie->zombieBody.Get())) << "step " << step;
        }
        walked += MonsterManager::Instance->zombies[0]->agent->velocity().Magnitude() * kStep;
    }
    EXPECT_GT(walked, 2.0f);  // they walked (after the spawn's hold), far past any broadphase margin
}

std::uintptr_t At(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A zombie's effects and parts are a few kilobytes; its particle buffers (a
// few kilobytes each), animator lists and names lie elsewhere. Parts lie
// together when no two neighbours in memory are far apart, but where the
// arena's chunk was full and the rest went on in another.
bool LieTogether(std::vector<const void*> parts) {
    constexpr std::uintptr_t kNear = 16 * 1024;
    std::sort(parts.begin(), parts.end(), [](const void* a, const void* b) { return At(a) < At(b); });
    int breaks = 0;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (At(parts[i]) - At(parts[i - 1]) <= kNear) continue;
        const std::uintptr_t chunkEnd = (At(parts[i - 1]) / ObjectArena::kChunk + 1) * ObjectArena::kChunk;
        if (++breaks > 1 || chunkEnd - At(parts[i - 1]) > kNear) return false;
    }
    return true;
}

TEST_F(WalkingCrowd, AZombiesObjectsComponentsAndZonesLieTogether) {
    Step();
    for (Zombie* zombie : MonsterManager::Instance->zombies) {
        GameObject* root = zombie->gameObject();
        const std::vector<const void*> parts = {root,
                                                zombie,
                                                zombie->agent.Get(),
                                                zombie->zombieAniamtor.Get(),
                                                zombie->zombieHead->gameObject()->parent(),
                                                zombie->zombieHead->gameObject(),
                                                zombie->zombieHead->gameObject()->GetComponent<Collider>(),
                                                zombie->zombieBody->gameObject(),
                                                zombie->zombieBody->gameObject()->GetComponent<Collider>()};
        EXPECT_TRUE(LieTogether(parts)) << root->name;
    }
}

}  // namespace
}  // namespace zp
