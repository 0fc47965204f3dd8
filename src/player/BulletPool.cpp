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
    if (!shotgunBullteTemplate) return nullptr;
    GameObject* blast = scene().Instantiate(shotgunBullteTemplate);
    return blast ? blast->GetComponent<ShotgunBullte>() : nullptr;
}

GameObject* BulletPool::GetBullet() {
    return ObjectPoolManager::Instance ? ObjectPoolManager::Instance->GetBullet() : nullptr;
}

GameObject* BulletPool::GetRepelBullet() {
    return ObjectPoolManager::Instance ? ObjectPoolManager::Instance->GetRepelBullet() : nullptr;
}

Bullet* BulletPool::GetBulletEntity() {
    return ObjectPoolManager::Instance ? BulletOf(ObjectPoolManager::Instance->GetBulletEntity()) : nullptr;
}

Bullet* BulletPool::GetBulletRepelEntity() {
    return ObjectPoolManager::Instance ? BulletOf(ObjectPoolManager::Instance->GetBulletRepelEntity()) : nullptr;
}

}  // namespace zp
