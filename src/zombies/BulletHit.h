#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace zp {

// What the zombies and the props need of a bullet that reaches them, so that
// they need no bullet: the weapon's attack, range and id, where the bullet
// is as it hits, its hit effect (the zombie side decides whether it plays)
// and how it is retired. The player's hit bullet is one (player/Bullet.h).
class BulletHit {
public:
    std::int32_t attack = 0;
    std::int32_t weaponId = 0;  // the weapon that launched it, for the statistics
    float distance = 0;         // the weapon's shooting range

    // Where the bullet is as it hits: the hurt number shows there.
    virtual Vector3 HitPoint() const = 0;
    // The hit effect at the point of the zone hit.
    virtual void PlayParticle() = 0;
    // Retires the bullet: a pellet of a blast is destroyed, a pooled bullet
    // goes back to the pool.
    virtual void Hide() = 0;
    // A repel weapon's bullet pushes a zombie further back.
    virtual bool Repels() const { return false; }

protected:
    ~BulletHit() = default;
};

}  // namespace zp
