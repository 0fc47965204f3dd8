#pragma once

#include <cstdint>

#include "platform/core/Ref.h"

namespace zp {

class Collider;
class Zombie;

// The zombie whose body zone `other` is, or nullptr.
Zombie* BodyZoneOwner(const Collider& other);
// The zombie whose head or body zone `other` is, or nullptr.
Zombie* ZoneOwner(const Collider& other);
// The teleporting kind, which the black hole's pull, the freeze, the swamp
// and the fence leave alone.
bool IsTeleporter(const Zombie& zombie);

// A zombie a field object holds on to, for the life it was caught in: once
// that zombie dies (or the pool hands the copy out again) it reads as none.
class CaughtZombie {
public:
    CaughtZombie() = default;
    explicit CaughtZombie(Zombie& zombie);
    Zombie* Get() const;
    bool Is(const Zombie& zombie) const;

private:
    Ref<Zombie> zombie_;
    std::uint32_t life_ = 0;
};

}  // namespace zp
