/*
 * Reads the colour once on enabling and rewrites it each frame with its own alpha, so colour
 * changes made meanwhile are overwritten.
 */
#include "presentation/ColorAnimation.h"

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

namespace zp {

void ColorAnimation::OnEnable() {
    if (text) base_ = text->color;
    alpha_ = 0;
    if (text) text->color = Color{base_.r, base_.g, base_.b, alpha_};
}

void ColorAnimation::Update() {
    if (!text) return;
    alpha_ += Time::fixedDeltaTime * speed;
    // At speed 1 and a 0.02 s step, the wrap comes after about 50 frames.
    if (alpha_ >= 1.0f) alpha_ = 0;
    text->color = Color{base_.r, base_.g, base_.b, alpha_};
}

}  // namespace zp
