/*
 * Writes one zombie's state into a JSON object, telling its kind by testing the object's dynamic
 * type. AddZombieKind fills the fields that every zombie has and then adds those of particular
 * kinds, so a reader must expect some keys to be absent. ZombieMode works out the look from the
 * renderer, its material and the speed effect rather than from a stored mode.
 */
#include "app/ZombieKindReport.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/MaterialManager.h"
#include "props/Shield.h"
#include "zombies/BuffComponent.h"
#include "zombies/BuffZombie.h"
#include "zombies/ClonedZombie.h"
#include "zombies/CoinZombie.h"
#include "zombies/FlameZombie.h"
#include "zombies/RestoreZombie.h"
#include "zombies/ShieldZombie.h"
#include "zombies/SpeedChangeZombie.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ThrowingZombie.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

double Rounded(float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; }

// The first cast that succeeds decides the name, so a class derived from another one in this list
// has to be tested before its base.
const char* ClassOf(const Zombie& z) {
    if (dynamic_cast<const TeleportZombie*>(&z)) return "TeleportZombie";
    if (dynamic_cast<const ThrowingZombie*>(&z)) return "ThrowingZombie";
    if (dynamic_cast<const RestoreZombie*>(&z)) return "RestoreZombie";
    if (dynamic_cast<const SpeedChangeZombie*>(&z)) return "SpeedChangeZombie";
    if (dynamic_cast<const ShieldZombie*>(&z)) return "ShieldZombie";
    if (dynamic_cast<const CoinZombie*>(&z)) return "CoinZombie";
    if (dynamic_cast<const FlameZombie*>(&z)) return "FlameZombie";
    if (dynamic_cast<const ClonedZombie*>(&z)) return "ClonedZombie";
    if (dynamic_cast<const BuffZombie*>(&z)) return "BuffZombie";
    return "Zombie";
}

const char* AuraKind(const BuffComponent& aura) {
    if (dynamic_cast<const SpeedUpBuffComponent*>(&aura)) return "SpeedUpBuffComponent";
    if (dynamic_cast<const InvincibleBuffComponent*>(&aura)) return "InvincibleBuffComponent";
    if (dynamic_cast<const DefenseBuffComponent*>(&aura)) return "DefenseBuffComponent";
    return "BuffComponent";
}

}  // namespace

const char* ZombieMode(const Zombie& z) {
    const MeshRenderer* skin = z.meshRenderer.Get();
    // Tested first, so a hidden skin gives "cloaked" whatever its material is. activeSelf reads
    // the object's own flag; an inactive parent does not count.
    if (skin && !skin->gameObject()->activeSelf()) return "cloaked";
    const MaterialManager* looks = MaterialManager::Instance;
    // Testing skin->material first keeps two unset materials from comparing equal and passing as
    // invincible.
    if (skin && looks && skin->material && skin->material == looks->invincible) return "invincible";
    if (z.speedUpEffect && z.speedUpEffect->activeSelf()) return "speedUp";
    return "normal";
}

void AddZombieKind(const Zombie& z, OrderedJson& out) {
    out["life"] = z.Life();
    out["class"] = ClassOf(z);
    out["mode"] = ZombieMode(z);
    const GameObject* source = z.buffSource.Get();
    // A source that is inactive, itself or through a parent, counts as no aura even while
    // buffSource still refers to it.
    const BuffComponent* aura = source && source->activeInHierarchy() ? source->GetComponent<BuffComponent>() : nullptr;
    if (aura) {
        const Zombie* carrier = aura->zombie.Get();
        // An aura whose carrier reference is empty is still reported, with carrier life 0.
        out["aura"] = {{"kind", AuraKind(*aura)}, {"carrier", carrier ? carrier->Life() : 0u}};
    } else {
        out["aura"] = nullptr;
    }
    out["speed"] = z.agent ? Rounded(z.agent->speed()) : 0.0;
    out["moveSpeed"] = Rounded(z.moveSpeed);
    // Separate tests rather than an else chain, so a zombie gets the fields of every class here
    // that it derives from.
    if (const auto* t = dynamic_cast<const TeleportZombie*>(&z)) out["teleportPointsLeft"] = t->PointsLeft();
    if (const auto* t = dynamic_cast<const ThrowingZombie*>(&z)) {
        out["throwProgress"] = Rounded(t->ThrowProgress());
        out["throws"] = t->Throws();
    }
    if (const auto* s = dynamic_cast<const SpeedChangeZombie*>(&z)) out["running"] = s->Running();
    if (const auto* s = dynamic_cast<const ShieldZombie*>(&z)) out["shieldHP"] = s->shield ? s->shield->HP() : 0;
    if (const auto* b = dynamic_cast<const BuffZombie*>(&z)) out["buffType"] = BuffTypeName(b->buffType);
    if (const auto* f = dynamic_cast<const FlameZombie*>(&z)) out["isOver"] = f->isOver;
}

}  // namespace zp
