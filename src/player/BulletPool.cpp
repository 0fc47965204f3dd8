/*
 * Hands out bullets from two sources. Tracers and hit bullets come from the shared object pool,
 * while a scatter blast is instantiated anew at each call.
 */
#include "player/BulletPool.h"

#include "platform/core/GameObject.h"
#include "player/Bullet.h"
#include "player/ShotgunBullte.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
// Turns a missing object or one without a Bullet into null, so callers have a single case to
// check.
Bullet* BulletOf(GameObject* object) { return object ? object->GetComponent<Bullet>() : nullptr; }
}  // namespace

// Null when the template is unset or the copy has no ShotgunBullte.
ShotgunBullte* BulletPool::GetShotgunBullte() {
    if (!shotgunBullteTemplate) return nullptr;
    GameObject* blast = scene().Instantiate(shotgunBullteTemplate);
    return blast ? blast->GetComponent<ShotgunBullte>() : nullptr;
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
