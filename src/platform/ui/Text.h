#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace zp {

// Where a text sits inside its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UI text label, drawn into the object's WorldRect with `font` (a font
// name; empty is the default font) at `fontSize` reference pixels.
// Labels do not catch presses unless raycastTarget is set: a label on a
// button leaves the press to the button's image, and floating numbers over
// the field must not swallow a drag.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 36;
    std::string font;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace zp
