#pragma once

// Tells a shot from a weapon's muzzle burst, as the held weapon's recoil
// does: the burst started since the last frame, or started again (a fast
// gun plays it every frame).

#include "platform/render/ParticleSystem.h"

namespace zp {

struct ShotWatch {
    bool wasEmitting = false;
    float lastTime = 0;

    bool Shot(const ParticleSystem* burst) {
        if (!burst) return false;
        const bool emitting = burst->isEmitting();
        const bool shot = emitting && (!wasEmitting || burst->time() <= lastTime);
        wasEmitting = emitting;
        lastTime = burst->time();
        return shot;
    }
};

}  // namespace zp
