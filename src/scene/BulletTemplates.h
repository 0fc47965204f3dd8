#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace zp {

// Pooled bullet templates and whether their copies stay under the pool's
// object. Hit bullets stand at the scene root while in use: a bullet with a
// parent counts as a pellet of a blast and is destroyed when it retires.
struct PooledTemplate {
    Template tmpl;
    bool keepUnderPool = true;
};

// The tracers "Ballistic_01" and "effect_jituiqiang" and the hit bullets
// "Ballistic_Entity" and "Ballistic_RepelEntity".
std::vector<PooledTemplate> BulletTemplates();

// A scatter blast "ShotgunBullte": a fan of pellets, copied fresh per shot.
Template ShotgunBlastTemplate();

}  // namespace zp
