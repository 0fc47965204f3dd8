#include "presentation/DelayedDestroy.h"

#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void DelayedDestroy::OnEnable() {
    // At every hand-out, not only the first: a pooled copy is handed out
    // many times, and one that stayed out after its first use would be lost
    // to the pool.
    ObjectPoolManager::Instance->DelayedRecycle(gameObject(), delayedTime);
}

}  // namespace zp
