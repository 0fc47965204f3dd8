/*
 * Resolves a touched collider to the zombie that owns it, and remembers a caught zombie together
 * with its life number.
 */
#include "props/ZombieContacts.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ZombieZones.h"

namespace zp {

Zombie* BodyZoneOwner(const Collider& other) {
    auto* body = other.gameObject()->GetComponent<ZombieBody>();
    return body ? body->parent.Get() : nullptr;
}

Zombie* ZoneOwner(const Collider& other) {
    GameObject* object = other.gameObject();
    if (auto* head = object->GetComponent<ZombieHead>()) return head->parent.Get();
    if (auto* body = object->GetComponent<ZombieBody>()) return body->parent.Get();
    return nullptr;
}

bool IsTeleporter(const Zombie& zombie) { return dynamic_cast<const TeleportZombie*>(&zombie) != nullptr; }

CaughtZombie::CaughtZombie(Zombie& zombie) : zombie_(&zombie), life_(zombie.Life()) {}

Zombie* CaughtZombie::Get() const {
    Zombie* zombie = zombie_.Get();
    // Pooled objects are reused, so the pointer alone is not enough: a zombie caught in life 4
    // reads as none once Life() returns 5.
    if (!zombie || zombie->Life() != life_ || zombie->IsDead() || !zombie->IsActiveAndEnabled()) return nullptr;
    return zombie;
}

// Unlike Get(), this still matches a dead or disabled zombie while its life number is unchanged.
bool CaughtZombie::Is(const Zombie& zombie) const { return zombie_ == &zombie && zombie.Life() == life_; }

}  // namespace zp
