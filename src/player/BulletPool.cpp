/*
 * Hands weapons their shots. Tracers and hit bullets come straight from ObjectPoolManager, while
 * scatter blasts are kept here in blasts_ and reused once their object is inactive.
 * GetShotgunBullte records the highest number out at once, and KeepBlasts uses that record to
 * build spares through MakeBlast.
 */
#include "player/BulletPool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "player/Bullet.h"
#include "player/ShotgunBullte.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
Bullet* BulletOf(GameObject* object) { return object ? object->GetComponent<Bullet>() : nullptr; }
}  // namespace

ShotgunBullte* BulletPool::GetShotgunBullte() {
    std::size_t out = 1;  // the one handed out now
    // Points into blasts_, so it must not outlive a change of that vector; MakeBlast, which erases
    // and appends, runs only when this is null.
    Kept* taken = nullptr;
    for (Kept& kept : blasts_) {
        ShotgunBullte* blast = kept.blast.Get();
        if (!blast) continue;
        if (blast->gameObject()->activeSelf()) {
            ++out;
        } else if (!taken) {
            taken = &kept;
        }
    }
    ShotgunBullte* blast = nullptr;
    if (taken) {
        blast = taken->blast.Get();
        // One made ahead stands among the scene's objects where one made now would.
        if (!taken->handedOut) blast->gameObject()->SetAsLastSibling();
        taken->handedOut = true;
        // Rearmed while still inactive, so the pellets are in place before the blast goes live.
        blast->Rearm();
        blast->gameObject()->SetActive(true);
    } else {
        blast = MakeBlast(true);
    }
    if (blast) mostOut_ = std::max(mostOut_, out);
    return blast;
}

ShotgunBullte* BulletPool::MakeBlast(bool active) {
    if (!shotgunBullteTemplate) return nullptr;
    GameObject* object = nullptr;
    // Made ahead, it is built inactive: its hooks wait for its first shot.
    scene().Build([&] {
        object = shotgunBullteTemplate.build(scene(), nullptr);
        if (object && !active) object->SetActive(false);
    });
    ShotgunBullte* blast = object ? object->GetComponent<ShotgunBullte>() : nullptr;
    if (blast) {
        // Blasts destroyed elsewhere leave empty entries, which are dropped here before the list
        // grows.
        std::erase_if(blasts_, [](const Kept& kept) { return !kept.blast; });
        blasts_.push_back(Kept{Ref<ShotgunBullte>(blast), active});
    }
    return blast;
}

void BulletPool::KeepBlasts(std::size_t least) {
    // Half is rounded up: a record of 3 wants 5, one of 4 wants 6, and with no record `least`
    // decides alone.
    const std::size_t want = std::max(least, mostOut_ + (mostOut_ + 1) / 2);
    std::size_t idle = 0;
    for (const Kept& kept : blasts_) {
        if (const ShotgunBullte* blast = kept.blast.Get()) idle += blast->gameObject()->activeSelf() ? 0 : 1;
    }
    for (; idle < want; ++idle) {
        if (!MakeBlast(false)) return;
    }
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
