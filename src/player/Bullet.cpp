#include "player/Bullet.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr float kHitEffectTime = 1.0f;
}  // namespace

void Bullet::Show() { gameObject()->SetActive(true); }

void Bullet::Hide() {
    GameObject* object = gameObject();
    if (object->parent()) {
        scene().Destroy(object);
    } else if (ObjectPoolManager* pool = ObjectPoolManager::Instance) {
        pool->RecycleZombie(object);
    }
}

void Bullet::PlayParticle() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance;
    if (!pool) return;
    GameObject* hit = pool->GetHit();
    if (!hit) return;
    hit->position(position);
    if (GameObject* sparks = hit->Find("san (1)")) {
        if (auto* particles = sparks->GetComponent<ParticleSystem>()) particles->Play();
    }
    pool->DelayedRecycle(hit, kHitEffectTime);
}

}  // namespace zp
