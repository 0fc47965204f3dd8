#pragma once

#include <cstddef>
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
    // Has blasts waiting for a battle about to start: half again as many as
    // were ever out at once, and at least `least`, so that its shots take
    // blasts made ahead.
    void KeepBlasts(std::size_t least);
    std::size_t blastCount() const { return blasts_.size(); }
    GameObject* GetBullet();
    GameObject* GetRepelBullet();
    Bullet* GetBulletEntity();
    Bullet* GetBulletRepelEntity();

private:
    struct Kept {
        Ref<ShotgunBullte> blast;
        bool handedOut = false;  // fired at least once
    };
    // A new blast, active (for a shot) or built inactive (made ahead).
    ShotgunBullte* MakeBlast(bool active);

    std::vector<Kept> blasts_;  // every blast made, in flight or idle
    std::size_t mostOut_ = 0;                 // the most blasts in flight at once
};

}  // namespace zp
