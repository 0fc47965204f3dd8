/*
 * Death raises the event, then swaps the body for the split effect; disabling drops the event's
 * listeners, so a pooled copy starts its next life with none.
 */
#include "zombies/ClonedZombie.h"

#include "platform/core/GameObject.h"
#include "props/PropManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void ClonedZombie::OnDeath() {
    zombieCloneEvent.Raise();
    GameObject* self = gameObject();
    // Place and scale are read before the object goes back to the pool, which may change them.
    const Vector3 position = self->position();
    const Vector3 scale = self->localScale();
    ObjectPoolManager::Instance->RecycleZombie(self);
    PropManager::Instance->CreatCloneEffect(position, scale);
}

void ClonedZombie::OnDisable() {
    Zombie::OnDisable();
    zombieCloneEvent.RemoveAll();
}

}  // namespace zp
