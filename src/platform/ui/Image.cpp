/*
 * Keeps the fill share of a picture within 0..1.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace zp {

void Image::fillAmount(float value) {
    // NaN compares false with any bound, so clamping cannot be relied on to catch it.
    if (std::isnan(value)) {
        Log::Error("Image '{0}': fill amount is not a number; it stays {1}",
                   gameObject() ? gameObject()->Path() : std::string("?"), fillAmount_);
        return;
    }
    fillAmount_ = Clamp01(value);
}

}  // namespace zp
