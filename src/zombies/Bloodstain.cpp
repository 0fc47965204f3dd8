/*
 * Each enabling starts a fresh countdown that ends by returning the object to the pool, so reused
 * copies time themselves anew.
 */
#include "zombies/Bloodstain.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void Bloodstain::OnEnable() { StartCoroutine(Fade()); }

Routine Bloodstain::Fade() {
    co_await WaitSeconds(delayeTime);
    ObjectPoolManager::Instance->RecycleZombie(gameObject());
}

}  // namespace zp
