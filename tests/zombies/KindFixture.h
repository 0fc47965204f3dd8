#pragma once

#include <functional>

#include "data/ZombieConfig.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsBody.h"
#include "player/Bullet.h"
#include "props/PropFixture.h"
#include "zombies/Zombie.h"

namespace zp::testing {

// The zombie kinds as the game's templates build them, in the whole game
// scene, set up as the wave director sets up a zombie.
class KindFixture : public PropFixture {
protected:
    // A copy of `model` at `at`, enabled, its fields as the template has
    // them unless `tune` changes them first, then InitZombie.
    template <typename Kind = Zombie>
    Kind* Make(int model, Vector3 at, int hp, float speed, const std::function<void(Kind&)>& tune = {}) {
        GameObject* object = pools->Take(ObjectPoolManager::ByIDGetName(model));
        EXPECT_NE(object, nullptr) << model;
        object->position(at);
        object->localEulerAngles({0, 180, 0});
        if (auto* agent = object->GetComponent<NavMeshAgent>()) agent->Warp(at);
        auto* zombie = dynamic_cast<Kind*>(object->GetComponent<Zombie>());
        EXPECT_NE(zombie, nullptr) << "model " << model << " has its kind's class";
        if (tune) tune(*zombie);
        zombie->InitZombie(ZombieConfig(100 + model, model, hp, speed, 1, 1.0f, {model}), 1.0f, 1.0f);
        return zombie;
    }

    // A hit bullet handed to a zone by hand: it stands still and looks nowhere.
    Bullet* MakeBullet(int attack) {
        Bullet* bullet = pools->GetBulletEntity()->GetComponent<Bullet>();
        bullet->gameObject()->position({0, 1, 10});
        bullet->attack = attack;
        bullet->distance = 1000.0f;
        bullet->SetEnabled(false);
        return bullet;
    }

    static float SpeedOf(const Zombie& zombie) { return zombie.agent->speed(); }
};

}  // namespace zp::testing
