/*
 * Adds one signed delta to all three scale axes, on top of the current scale.
 */
#include "presentation/ImageScaleAnimation.h"

#include "platform/core/GameObject.h"

namespace zp {

void ImageScaleAnimation::Apply(float delta) {
    GameObject* object = gameObject();
    object->localScale(object->localScale() + Vector3(delta, delta, delta));
}

}  // namespace zp
