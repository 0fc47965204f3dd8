#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

// Something the UI draws inside its object's RectTransform: a picture or a
// text. The colour tints it; a raycast target catches presses that land in
// its rect, so they go to the UI and not to the touch gestures. Decorations
// over the battlefield (crosshairs, bars, floating numbers) turn it off.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace zp
