#pragma once

#include "platform/core/Ref.h"
#include "zombies/Zombie.h"

namespace zp {

class GameObject;

// Burns; where it dies in the field it leaves a bonfire that sets the next
// zombie to walk in alight. One that reached the post leaves none.
class FlameZombie : public Zombie {
public:
    bool isOver = false;  // set by the post when it reached it
    Ref<GameObject> flameBodyEffect;
    Ref<GameObject> flameHeadEffect;

    void OnDeath() override;
    void NormalMode() override;
    void CloakingBuffMode() override;

protected:
    void OnEnable() override;
};

}  // namespace zp
