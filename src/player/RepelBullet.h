#pragma once

#include "player/Bullet.h"

namespace zp {

// The repel weapon's hit bullet: its own hit effect, and zombies are pushed
// further back by its body hits.
class RepelBullet : public Bullet {
public:
    void PlayParticle() override;
    bool Repels() const override { return true; }
};

}  // namespace zp
