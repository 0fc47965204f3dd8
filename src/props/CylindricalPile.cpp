/*
 * Turns a drag over the field into a placed fence, using a preview to test the spot. OnDrag
 * creates the preview when there is none and moves it; OnEndDrag passes it to Place at once, or
 * through PlaceAfterStep if no physics step has run since its last move. Place recycles the
 * preview and, unless it was blocked, puts a fence at the same position.
 */
#include "props/CylindricalPile.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
    if (!skillObject) skillObject = PropManager::Instance->CreateCylindricalPileSkill();
    GameObject* preview = skillObject.Get();
    if (!preview) return;
    const Vector3 at{PropManager::kRoadLineX, 0.0f, ground.z};
    if (preview->position() != at) movedAtStep_ = scene().time().fixedStepCount;
    preview->position(at);
    fence = preview->GetComponent<Fence>();
}

void CylindricalPile::OnEndDrag() {
    GameObject* preview = skillObject.Get();
    if (!preview) return;
    // Moved at step 40 and released at 41, the contacts are current; released still at 40, placing
    // has to wait.
    if (scene().time().fixedStepCount > movedAtStep_) {
        Place(preview, fence.Get());
        return;
    }
    // Moved out of the drag's own fields, so a new drag during the wait makes its own preview and
    // leaves this one alone.
    releasing_ = skillObject;
    releasingFence_ = fence;
    skillObject = nullptr;
    fence = nullptr;
    StartCoroutine(PlaceAfterStep());
}

Routine CylindricalPile::PlaceAfterStep() {
    co_await NextPhysicsStep();
    GameObject* preview = releasing_.Get();
    const Fence* previewFence = releasingFence_.Get();
    releasing_ = nullptr;
    releasingFence_ = nullptr;
    // Taken back meanwhile (the field cleared): nothing to place.
    if (preview && preview->activeInHierarchy()) Place(preview, previewFence);
}

void CylindricalPile::Place(GameObject* preview, const Fence* previewFence) {
    // Zombie list and position are read before the preview is recycled, while they still describe
    // this drop.
    const bool blocked = previewFence && !previewFence->zombies.empty();
    const Vector3 at = preview->position();
    // Taken back before the count changes: a count of 0 hides this button.
    ObjectPoolManager::Instance->RecycleZombie(preview);
    if (preview == skillObject.Get()) skillObject = nullptr;
    fence = nullptr;
    if (blocked) return;
    if (GameObject* placed = CreateSkillBullet()) placed->position(at);
    UserProp();
}

void CylindricalPile::OnDisable() {
    // A release still waiting for its step: the preview goes back unplaced.
    if (GameObject* preview = releasing_.Get()) ObjectPoolManager::Instance->RecycleZombie(preview);
    // Cleared so that PlaceAfterStep, should it still resume, finds nothing to place.
    releasing_ = nullptr;
    releasingFence_ = nullptr;
    PropUI::OnDisable();
}

void CylindricalPile::OnPointerUp() { GameData::canMove = true; }

}  // namespace zp
