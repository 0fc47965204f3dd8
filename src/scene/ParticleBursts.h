#pragma once

#include "platform/render/ParticleSystem.h"

namespace zp {

class GameObject;

// How a one-shot burst spreads: the sphere it starts in and the share of
// `speed` its slowest particle has.
struct BurstSpread {
    float radius = 0.1f;
    float slowest = 0.5f;
};

// A one-shot burst of `count` particles on `object` that fade out over
// their life: hit sparks, shards, smoke puffs.
ParticleSystem* Burst(GameObject* object, Color color, int count, float speed, float size, float life,
                      BurstSpread spread = {});

}  // namespace zp
