#include "player/BulletPool.h"

#include "platform/core/GameObject.h"
#include "player/Bullet.h"
#include "player/ShotgunBullte.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
Bullet* BulletOf(GameObject* object) { return object ? object->GetComponent<Bullet>() : nullptr; }
}  // namespace

ShotgunBullte* BulletPool::GetShotgunBullte() {
    for (const Ref<ShotgunBullte>& kept : blasts_) {
        ShotgunBullte* blast = kept.Get();
        if (!blast || blast->gameObject()->activeSelf()) continue;
        blast->Rearm();
        blast->gameObject()->SetActive(true);
        return blast;
    }
    if (!shotgunBullteTemplate) return nullptr;
    GameObject* object = scene().Instantiate(shotgunBullteTemplate);
    ShotgunBullte* blast = object ? object->GetComponent<ShotgunBullte>() : nullptr;
    if (blast) {
        std::erase_if(blasts_, [](const Ref<ShotgunBullte>& kept) { return !kept; });
        blasts_.emplace_back(blast);
    }
    return blast;
}

GameObject* BulletPool::GetBullet() {
    return ObjectPoolManager::Instance->GetBullet();
}

GameObject* BulletPool::GetRepelBullet() {
    return ObjectPoolManager::Instance->GetRepelBullet();
}

Bullet* BulletPool::GetBulletEntity() {
    return BulletOf(ObjectPoolManager::Instance->GetBulletEntity());
}

Bullet* BulletPool::GetBulletRepelEntity() {
    return BulletOf(ObjectPoolManager::Instance->GetBulletRepelEntity());
}

}  // namespace zp
