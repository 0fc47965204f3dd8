#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {

class Collider;
class Zombie;

// An aura: a trigger volume on a child of its carrier that lends the zombies
// standing in it a buff. Only body zones count; the carrier and the other
// aura carriers ("Zombie14", "Zombie15", "Zombie16") are never buffed. The
// latest aura entered wins; leaving any aura a zombie was registered with
// returns it to no buff.
class BuffComponent : public Component, public ITriggerHandler {
public:
    Ref<Zombie> zombie;  // the carrier, never buffed by its own aura

    // The zombies this aura buffs now, each with the life it was caught in.
    struct Buffed {
        Ref<Zombie> zombie;
        std::uint32_t life = 0;
    };
    const std::vector<Buffed>& zombies() const { return zombies_; }

    // Gives the zombie this aura's strategy; the base gives nothing.
    virtual void ChangeBuff(Zombie& /*zombie*/) {}
    // Back to no buff.
    void ExitBuff(Zombie& zombie);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The zombie whose body zone `other` is, unless this aura leaves it alone.
    Zombie* Affected(Collider& other) const;
    void Forget(const Zombie& zombie);

    std::vector<Buffed> zombies_;
};

// Twice the speed.
class SpeedUpBuffComponent : public BuffComponent {
public:
    void ChangeBuff(Zombie& zombie) override;
};

// No damage from bullets.
class InvincibleBuffComponent : public BuffComponent {
public:
    void ChangeBuff(Zombie& zombie) override;
};

// The invisibility aura.
class DefenseBuffComponent : public BuffComponent {
public:
    void ChangeBuff(Zombie& zombie) override;
};

}  // namespace zp
