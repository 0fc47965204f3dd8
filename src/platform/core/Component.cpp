/*
 * Passes a component's enable and coroutine requests on to its owner's scene, which does the work.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace zp {

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before GameObject::Attach sets the owner, only the flag changes; Attach then refreshes the
    // component with it.
    if (owner_) owner_->scene().Refresh(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!running_) {
        Log::Error("Coroutine couldn't be started because the the game object '{0}' is inactive!",
                   owner_ ? owner_->name : std::string("?"));
        return {};
    }
    // Started with this component as key, which StopAllCoroutines uses to find its routines.
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (owner_) scene().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (owner_) scene().routines().StopAll(this);
}

}  // namespace zp
