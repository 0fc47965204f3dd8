// Pool copies in tests: which copies of a template are out of the pool, and
// a pooled hit bullet held still in front of what it is to hit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/PhysicsBody.h"
#include "player/Bullet.h"
#include "waves/ObjectPoolManager.h"

namespace zp::testing {

// The copies of the template `name` that are out of `pool` now.
inline std::vector<GameObject*> InUse(const ObjectPool& pool, const std::string& name) {
    std::vector<GameObject*> out;
    GameObject* container = pool.gameObject();
    for (std::size_t i = 0; i < container->childCount(); ++i) {
        GameObject* child = container->GetChild(i);
        if (child->name == name && pool.IsSpawned(child)) out.push_back(child);
    }
    return out;
}

// A hit bullet from the pool at `from`, looking along +z, launched but
// standing still: each physics step its look-ahead finds what lies within
// 15 units in front. Its weapon's range is 1000 units.
inline Bullet* StillBullet(ObjectPoolManager& pools, Vector3 from, int attack = 1) {
    Bullet* bullet = pools.GetBulletEntity()->GetComponent<Bullet>();
    bullet->gameObject()->position(from);
    bullet->gameObject()->rotation(Quaternion::LookRotation({0, 0, 1}));
    bullet->attack = attack;
    bullet->distance = 1000.0f;
    bullet->Show();
    bullet->gameObject()->GetComponent<PhysicsBody>()->velocity = Vector3::Zero();
    return bullet;
}

}  // namespace zp::testing
