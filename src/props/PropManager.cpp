#include "props/PropManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void PropManager::CreateProp(int id, Vector3 position) {
    ++propsCreated;
    Log::Debug("CreateProp {0} at ({1}, {2}, {3})", id, position.x, position.y, position.z);
}

void PropManager::CreateDeathEffect(Vector3 position, Vector3 localScale) {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* burst = pool->GetDeathEffect();
    if (!burst) return;
    burst->position(position + Vector3(0, 3, 0));
    burst->localScale(localScale);
    if (auto* particles = burst->GetComponentInChildren<ParticleSystem>()) particles->Play();
    pool->DelayedRecycle(burst, 1.5f);
}

void PropManager::CreateBloodstain(Vector3 position) {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* stain = pool->GetBloodstain();
    if (!stain) return;
    stain->position({position.x, 0.5f, position.z});
    pool->DelayedRecycle(stain, 3.0f);
}

void PropManager::CreateCoin(Vector3) {}

}  // namespace zp
