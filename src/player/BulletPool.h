#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace zp {

class Bullet;
class GameObject;
class ShotgunBullte;

// A weapon's access point to bullets: pooled tracers and hit bullets, and
// scatter blasts, made from the template when none is idle.
class BulletPool : public Component {
public:
    Template shotgunBullteTemplate;

    // A blast whose pellets have all retired is taken again, its pellets back
    // in their places in the spread, as a new copy would have them.
    ShotgunBullte* GetShotgunBullte();
    GameObject* GetBullet();
    GameObject* GetRepelBullet();
    Bullet* GetBulletEntity();
    Bullet* GetBulletRepelEntity();

private:
    std::vector<Ref<ShotgunBullte>> blasts_;  // every blast made, in flight or idle
};

}  // namespace zp
