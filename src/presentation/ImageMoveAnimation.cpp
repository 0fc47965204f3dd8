/*
 * Adds the signed delta to the local height and leaves x and z alone.
 */
#include "presentation/ImageMoveAnimation.h"

#include "platform/core/GameObject.h"

namespace zp {

void ImageMoveAnimation::Apply(float delta) {
    GameObject* object = gameObject();
    Vector3 p = object->localPosition();
    p.y += delta;
    object->localPosition(p);
}

}  // namespace zp
