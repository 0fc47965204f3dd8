#pragma once

#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace zp {

// A bar showing a share from 0 to 1 (hit points, level progress): the fill
// of `fillRect` follows the value. Display only; the player does not drag it.
// It starts full, like a fresh Image.
class Slider : public Component {
public:
    Ref<Image> fillRect;

    float value() const { return value_; }
    // Clamped to 0..1; a value that is not a number is refused with an error.
    void value(float v) {
        if (std::isnan(v)) {
            Log::Error("Slider '{0}': value is not a number; it stays {1}",
                       gameObject() ? gameObject()->Path() : std::string("?"), value_);
            return;
        }
        value_ = Clamp01(v);
        if (Image* fill = fillRect.Get()) fill->fillAmount(value_);
    }

protected:
    // fillRect may be wired after the value was set.
    void Awake() override { value(value_); }

private:
    float value_ = 1.0f;
};

}  // namespace zp
