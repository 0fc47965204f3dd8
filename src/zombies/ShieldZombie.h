#pragma once

#include "platform/core/Ref.h"
#include "zombies/Zombie.h"

namespace zp {

class Shield;

// Carries a shield in front that takes three bullets before it breaks; the
// zombie itself takes hits only in its zones.
class ShieldZombie : public Zombie {
public:
    static constexpr int kShieldHits = 3;

    Ref<Shield> shield;

    void InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) override;
    void NormalMode() override;
    void CloakingBuffMode() override;

protected:
    void OnEnable() override;
};

}  // namespace zp
