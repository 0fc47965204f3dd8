#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/Zombie.h"

namespace zp {

class GameObject;

// A zombie that carries an aura (its buffObject) and a badge over its head
// telling which one.
class BuffZombie : public Zombie {
public:
    enum class BuffType : std::int32_t { AcceleratedBuff = 0, InvincibleBuff = 1, InvisibleBuff = 2 };

    Ref<GameObject> zombieUI;    // the badge on the battle panel; none until created
    Ref<GameObject> buffObject;  // the aura
    BuffType buffType = BuffType::AcceleratedBuff;

    // After a frame: the badge for buffType, then every frame over the head.
    Routine InitBuffZombieUI();
    void OnDeath() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReturnBadge();
};

const char* BuffTypeName(BuffZombie::BuffType type);

}  // namespace zp
