/*
 * Filters trigger contacts down to zombies' body zones and passes the zombie to the enter or exit
 * hook. Both directions use the same filter, so a zombie skipped on entering is skipped on leaving
 * too.
 */
#include "waves/Obstacle.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {

namespace {
// Pooled copies of model 11 carry the template name at the start of theirs.
constexpr std::string_view kExemptModel = "Zombie11";
}  // namespace

Zombie* Obstacle::AffectedZombie(Collider& other) {
    auto* body = other.gameObject()->GetComponent<ZombieBody>();
    if (!body) return nullptr;
    Zombie* zombie = body->parent.Get();
    if (!zombie) return nullptr;
    const std::string_view name = zombie->gameObject()->name;
    // Compares just the first eight characters, so a suffix after the template name does not
    // matter; a shorter name simply fails to match.
    if (name.substr(0, kExemptModel.size()) == kExemptModel) return nullptr;
    return zombie;
}

void Obstacle::OnTriggerEnter(Collider& other) {
    if (Zombie* zombie = AffectedZombie(other)) OnEffectEnter(*zombie);
}

void Obstacle::OnTriggerExit(Collider& other) {
    if (Zombie* zombie = AffectedZombie(other)) OnEffectExit(*zombie);
}

}  // namespace zp
