#pragma once

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace zp {

class Bullet;
class GameObject;
class ShotgunBullte;

// A weapon's access point to bullets: pooled tracers and hit bullets, and a
// fresh scatter blast per shot.
class BulletPool : public Component {
public:
    Template shotgunBullteTemplate;

    ShotgunBullte* GetShotgunBullte();
    GameObject* GetBullet();
    GameObject* GetRepelBullet();
    Bullet* GetBulletEntity();
    Bullet* GetBulletRepelEntity();
};

}  // namespace zp
