/*
 * Multiplies a small turn onto the right of the local rotation each frame, which keeps `axis` in
 * the object's own frame.
 */
#include "presentation/Spin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {

void Spin::Update() {
    const float step = degreesPerSecond * scene().time().deltaTime;
    // A paused frame or a zero rate leaves the rotation unwritten.
    if (step == 0.0f) return;
    GameObject* object = gameObject();
    object->localRotation(object->localRotation() * Quaternion::AngleAxis(step, axis));
}

}  // namespace zp
