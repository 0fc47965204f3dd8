/*
 * Each enabling subscribes to the animator's state exits and sends the animated object to the pool
 * when the named state ends; without an animator nothing is hooked.
 */
#include "zombies/OnDeathAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void OnDeathAnimator::OnEnable() {
    if (!animator) animator = gameObject()->GetComponent<Animator>();
    Animator* playing = animator.Get();
    if (!playing) return;
    WhileEnabled(playing->stateExited.Connect([this, playing](const std::string& exited) {
        if (exited != state) return;
        ObjectPoolManager::Instance->RecycleZombie(playing->gameObject());
    }));
}

}  // namespace zp
