#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace zp {

class Material;

// A UI picture: a sprite by name, tinted by `color`, drawn into the object's
// WorldRect. With a fill method only the first `fillAmount` of it is shown:
// Horizontal from the left, Vertical from the bottom, Radial360 clockwise
// from the top. The fill amount doubles as state for ammunition and boost
// countdowns, so it is always kept within 0..1.
//
// A material replaces the sprite's look where the renderer knows its shader:
// "GuideMask" dims the whole rect in the image's colour except a clear
// circle, "_Center" (its centre in canvas pixels, x and y) and "_Slider"
// (its diameter in canvas pixels).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    Sprite sprite;
    std::shared_ptr<Material> material;
    FillMethod fillMethod = FillMethod::None;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is refused with an error.
    void fillAmount(float value);

    // Resizes the element's rect to the sprite's own size; a sprite made for
    // any size leaves it as it is.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace zp
