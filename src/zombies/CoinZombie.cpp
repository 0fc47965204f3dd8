/*
 * Shows the head-shot reward and launches three coins from the body. Each coin carries its own
 * handlers for arrival: one pays through CoinManager, the other returns the coin to the pool.
 */
#include "zombies/CoinZombie.h"

#include "economy/Coin.h"
#include "economy/CoinManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ExplodeHead.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {
constexpr float kCoinHeight = 1.55f;
}  // namespace

void CoinZombie::GoldFell() {
    Log::Debug("GoldFell");
    ExplodeHead::Instance->PlayAnimation(CoinManager::Instance->GetHeadShotCoin());
    const Vector3 body = zombieBody ? zombieBody->gameObject()->position() : gameObject()->position();
    // With the body at x = 2 the coins start at 7, 2 and -3. A coin the pool cannot supply is
    // skipped and the others still fly.
    for (float dx : {kCoinSpacing, 0.0f, -kCoinSpacing}) {
        GameObject* coin = ObjectPoolManager::Instance->GetCoin();
        if (!coin) continue;
        coin->localScale(Vector3::One());
        coin->position({body.x + dx, kCoinHeight, body.z});
        auto* flight = coin->GetComponent<Coin>();
        if (!flight) continue;
        flight->endMoveEvent.Add([] { CoinManager::Instance->OnShot(); });
        Ref<GameObject> handle(coin);
        flight->endMoveEvent.Add([handle] {
            // The handle is checked because the coin may no longer exist when its flight ends.
            if (handle) ObjectPoolManager::Instance->RecycleZombie(handle.Get());
        });
    }
}

}  // namespace zp
