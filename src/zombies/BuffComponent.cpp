#include "zombies/BuffComponent.h"

#include <algorithm>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// Enough for every zombie one aura meets in a battle: no allocation later.
constexpr std::size_t kTypicalCrowd = 64;

// The aura carriers never buff each other: their pooled copies' names
// begin with their template's.
bool CarriesAnAura(const Zombie& zombie) {
    const std::string_view name = std::string_view(zombie.gameObject()->name).substr(0, 8);
    return name == "Zombie14" || name == "Zombie15" || name == "Zombie16";
}

}  // namespace

void BuffComponent::Awake() { zombies_.reserve(kTypicalCrowd); }

void BuffComponent::OnEnable() { zombies_.clear(); }

void BuffComponent::OnDisable() {
    // The carrier died or went back to the pool: everyone it buffed is
    // ordinary again at once.
    GameObject* self = gameObject();
    for (const Buffed& entry : zombies_) {
        Zombie* z = entry.zombie.Get();
        if (!z || z->Life() != entry.life) continue;
        if (z->buffSource == self) z->buffSource = nullptr;
        z->ChangeBuff(ZombieNullBuff::Instance);
    }
    zombies_.clear();
}

Zombie* BuffComponent::Affected(Collider& other) const {
    auto* body = other.gameObject()->GetComponent<ZombieBody>();
    if (!body) return nullptr;
    Zombie* z = body->parent.Get();
    if (!z || z == zombie.Get() || CarriesAnAura(*z)) return nullptr;
    return z;
}

void BuffComponent::Forget(const Zombie& z) {
    std::erase_if(zombies_, [&z](const Buffed& entry) { return entry.zombie.Get() == &z || !entry.zombie; });
}

void BuffComponent::OnTriggerEnter(Collider& other) {
    Zombie* z = Affected(other);
    if (!z || z->IsDead()) return;
    Forget(*z);
    zombies_.push_back(Buffed{Ref<Zombie>(z), z->Life()});
    z->buffSource = gameObject();
    ChangeBuff(*z);
}

void BuffComponent::OnTriggerExit(Collider& other) {
    Zombie* z = Affected(other);
    if (!z) return;
    z->buffSource = nullptr;
    ExitBuff(*z);
    Forget(*z);
}

void BuffComponent::ExitBuff(Zombie& z) { z.ChangeBuff(ZombieNullBuff::Instance); }

void SpeedUpBuffComponent::ChangeBuff(Zombie& z) { z.ChangeBuff(ZombieSpeedUpBuff::Instance); }

void InvincibleBuffComponent::ChangeBuff(Zombie& z) { z.ChangeBuff(ZombieInvincibleBuff::Instance); }

void DefenseBuffComponent::ChangeBuff(Zombie& z) { z.ChangeBuff(ZombieCloakingBuff::Instance); }

}  // namespace zp
