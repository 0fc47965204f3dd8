/*
 * Turns one drag on the button into at most one placed fence. OnDrag borrows a single preview and
 * keeps it at the finger's depth. OnEndDrag reads the preview's position and blocked state, gives
 * it back, and only then places the real fence and calls UserProp.
 */
#include "props/CylindricalPile.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "props/Fence.h"
#include "props/FenceType.h"
#include "props/PropManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

GameObject* CylindricalPile::CreateSkillBullet() { return PropManager::Instance->CreateCylindricalBullet(); }

void CylindricalPile::OnDrag() {
    if (!FollowFinger()) return;
    Vector3 ground;
    if (!GroundPoint(ground)) return;
    // One preview serves the whole drag: later calls find skillObject set and only move it.
    if (!skillObject) skillObject = PropManager::Instance->CreateCylindricalPileSkill();
    GameObject* preview = skillObject.Get();
    if (!preview) return;
    preview->position({PropManager::kRoadLineX, 0.0f, ground.z});
    fence = preview->GetComponent<Fence>();
}

void CylindricalPile::OnEndDrag() {
    GameObject* preview = skillObject.Get();
    if (!preview) return;
    // The blocked state and the position come from the preview, so both are read before
    // RecycleIndicator gives it up.
    const bool blocked = fence && fence->FenceType() == FenceType::Disable;
    const Vector3 at = preview->position();
    // Taken back before the count changes: a count of 0 hides this button.
    RecycleIndicator();
    fence = nullptr;
    if (blocked) return;
    if (GameObject* placed = CreateSkillBullet()) placed->position(at);
    UserProp();
}

void CylindricalPile::OnPointerUp() { GameData::canMove = true; }

}  // namespace zp
