#include "player/Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "player/ShotgunBullte.h"
#include "presentation/SoundManager.h"
#include "props/GasBomb.h"
#include "props/Prop.h"
#include "props/PropManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ZombieZones.h"

namespace zp {

namespace {
// Seconds from playing a hit effect to its return to the pool.
constexpr float kHitEffectTime = 1.0f;
}  // namespace

void Bullet::Awake() {
    zombieMask_ = LayerMask::GetMask({"Zombie"});
    propMask_ = LayerMask::GetMask({"Prop"});
    gasMask_ = LayerMask::GetMask({"ZombieBullet"});
}

void Bullet::OnEnable() { flightTime_ = 0; }

void Bullet::Show() { gameObject()->SetActive(true); }

void Bullet::Hide() {
    GameObject* object = gameObject();
    if (GameObject* parent = object->parent()) {
        // A blast's pellet waits in its blast for the next shot.
        if (parent->GetComponent<ShotgunBullte>()) {
            object->SetActive(false);
        } else {
            scene().Destroy(object);
        }
    } else {
        ObjectPoolManager::Instance->RecycleZombie(object);
    }
}

// Advances the clock, stores the ray, then runs the tests. The small tolerance at the end lets a
// clock whose added steps fall a hair short of 2 seconds still count as expired.
void Bullet::FixedUpdate() {
    flightTime_ += Time::fixedDeltaTime;
    GameObject* object = gameObject();
    ray.origin = object->position();
    ray.direction = object->forward();
    // All three tests run on the same ray in the same step: one bullet may
    // hurt a zombie and set off a prop lying within reach.
    ZombieDetection();
    PropDetection();
    // Still in flight after its time: back to the pool (a pellet is destroyed).
    if (object->activeInHierarchy() && !object->destroyed() && flightTime_ >= kLifeTime - 1e-4f) Hide();
}

void Bullet::ZombieDetection() {
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit, kLookAhead, zombieMask_)) {
        GameObject* zone = hit.collider->gameObject();
        if (auto* body = zone->GetComponent<ZombieBody>()) {
            // Stored before Hit, because PlayParticle puts the effect at `position` and the zombie
            // side may ask for it from there.
            position = hit.point;
            body->Hit(*this);
            Hide();
        }
        if (auto* head = zone->GetComponent<ZombieHead>()) {
            position = hit.point;
            head->Hit(*this);
            Hide();
        }
    }
    // Tested whether or not a zombie was hit. The stored ray still holds this step's start, even
    // after Hide.
    MonitorGasBullet(gasMask_);
}

// Only a GasBomb reacts; other objects on the layer are just logged.
void Bullet::MonitorGasBullet(LayerMask mask) {
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kLookAhead, mask)) return;
    GameObject* thrown = hit.collider->gameObject();
    Log::Debug("{0}", thrown->name);
    // A gas bomb shot down bursts into its cloud; the bullet flies on.
    if (auto* bomb = thrown->GetComponent<GasBomb>()) {
        SoundManager::Instance->PlayMolotovBroken();
        PropManager::Instance->CreatGasBombEffect(thrown->position());
        bomb->Hide();
    }
}

void Bullet::PropDetection() {
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kLookAhead, propMask_)) return;
    if (auto* prop = hit.collider->gameObject()->GetComponent<Prop>()) {
        prop->PropEffect();
        Hide();
    }
}

Vector3 Bullet::HitPoint() const { return gameObject()->position(); }

// Borrows an effect object from the pool, moves it to the last hit point and restarts its sparks.
// When the pool gives none, the hit simply has no effect.
void Bullet::PlayParticle() {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* hit = pool->GetHit();
    if (!hit) return;
    hit->position(position);
    if (GameObject* sparks = hit->Find("san (1)")) {
        if (auto* particles = sparks->GetComponent<ParticleSystem>()) particles->Play();
    }
    pool->DelayedRecycle(hit, kHitEffectTime);
}

}  // namespace zp
