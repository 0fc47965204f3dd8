/*
 * Tracks which zombies overlap the preview through trigger enter and exit, and Update turns that
 * list into the blocked or free look every frame. CylindricalPile reads the resulting state when
 * the drag ends.
 */
#include "props/Fence.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "props/ZombieContacts.h"
#include "zombies/Zombie.h"

namespace zp {

void Fence::FenceType(zp::FenceType value) {
    fenceType = value;
    const bool blocked = value == zp::FenceType::Disable;
    if (fenceDisable) fenceDisable->SetActive(blocked);
    if (fenceEnable) fenceEnable->SetActive(!blocked);
}

void Fence::OnEnable() {
    zombies.clear();
    FenceType(zp::FenceType::Enable);
}

void Fence::OnDisable() { zombies.clear(); }

void Fence::OnTriggerEnter(Collider& other) {
    Zombie* zombie = BodyZoneOwner(other);
    // A zombie already listed is not added again, so the list holds one entry per zombie.
    if (!zombie || std::find(zombies.begin(), zombies.end(), zombie) != zombies.end()) return;
    zombies.emplace_back(zombie);
}

void Fence::OnTriggerExit(Collider& other) {
    Zombie* zombie = BodyZoneOwner(other);
    if (!zombie) return;
    // Also sweeps out references that have gone null, wherever they sit in the list.
    std::erase_if(zombies, [zombie](const Ref<Zombie>& z) { return z == zombie || !z; });
}

void Fence::Update() { FenceType(zombies.empty() ? zp::FenceType::Enable : zp::FenceType::Disable); }

}  // namespace zp
