#include "player/RepelBullet.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void RepelBullet::PlayParticle() {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* hit = pool->GetRepelHit();
    if (!hit) return;
    // Off and on again so its effects restart at the new place.
    hit->SetActive(false);
    hit->position(position);
    hit->SetActive(true);
    pool->DelayedRecycle(hit, 1.0f);
}

}  // namespace zp
