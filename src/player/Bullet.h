#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace zp {

// The invisible hit bullet a weapon launches. Everything the zombie side
// needs is copied in at launch: the weapon's attack and range, and the point
// of the zone hit.
class Bullet : public Component {
public:
    std::int32_t attack = 0;
    float distance = 0;  // the weapon's shooting range
    Vector3 position;    // world point of the last zone hit

    void Show();
    // A pellet of a blast (it has a parent) is destroyed; a pooled bullet
    // goes back to the pool.
    void Hide();
    // The hit effect at `position`; the zombie side decides when it plays.
    virtual void PlayParticle();
};

}  // namespace zp
