#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ZombieConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/SoundManager.h"
#include "props/PropTooltip.h"
#include "support/GameFixture.h"
#include "support/Pooled.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ActionType.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp::testing {

// The whole game scene before any battle, stepped one frame per physics
// step: zombies of a chosen model placed by hand on the first street, the
// pool, the prop manager and the prop panel as the game has them.
class PropFixture : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameFixture::SetUp();
        Random::Seed(17);
        Start();
        // The battle panel shown once, as before any battle: its damage
        // numbers and head-burst are created then.
        UIManager::Instance->gameUI->SetActive(true);
        UIManager::Instance->gameUI->SetActive(false);
        Step(1);
        pools = ObjectPoolManager::Instance;
        pool = ObjectPool::Find(ObjectPoolManager::kPoolName);
        panel = UIManager::Instance->propTooltip.Get();
        ASSERT_NE(pool, nullptr);
        ASSERT_NE(panel, nullptr);
        sounds = SoundManager::operationPlayed.Connect([this](const std::string& name) { played.push_back(name); });
    }

    void Step(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(kStep);
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // A zombie of `model` standing at `at` facing the post; with `speed` > 0
    // it walks towards the post at once.
    Zombie* Spawn(int model, Vector3 at, int hp = 100, float speed = 0.0f) {
        GameObject* object = pools->Take(ObjectPoolManager::ByIDGetName(model));
        EXPECT_NE(object, nullptr) << model;
        object->position(at);
        object->localEulerAngles({0, 180, 0});
        if (auto* agent = object->GetComponent<NavMeshAgent>()) agent->Warp(at);
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(100 + model, 1, hp, speed, 1, 1.0f, {model}), 1.0f, 1.0f);
        if (speed > 0) zombie->SetActionType(ActionType::Walk);
        return zombie;
    }

    // The copies of a template that are out of the pool.
    std::vector<GameObject*> InUse(const std::string& name) const { return testing::InUse(*pool, name); }

    GameObject* Only(const std::string& name) const {
        const std::vector<GameObject*> out = InUse(name);
        EXPECT_EQ(out.size(), 1u) << name;
        return out.empty() ? nullptr : out.front();
    }

    // Game seconds from now until no copy of `name` is out of the pool (at most `limit`).
    float SecondsUntilGone(const std::string& name, float limit) {
        const double start = scene->time().time;
        while (!InUse(name).empty() && scene->time().time - start < limit) Step(1);
        return static_cast<float>(scene->time().time - start);
    }

    static float Walked(const Zombie& zombie) {
        const NavMeshAgent* agent = zombie.agent.Get();
        return agent ? agent->velocity().Magnitude() : 0.0f;
    }

    static bool Frozen(const Zombie& zombie) { return zombie.frozenEffect && zombie.frozenEffect->activeSelf(); }

    ObjectPoolManager* pools = nullptr;
    ObjectPool* pool = nullptr;
    PropTooltip* panel = nullptr;
    std::vector<std::string> played;
    Connection sounds;
};

}  // namespace zp::testing
