#pragma once

#include "platform/core/Component.h"

namespace zp {

// Lays the children out in a row, left to right in child order, after every
// frame's logic: each child with a RectTransform gets its anchor and pivot
// on the parent's left edge, vertically centred, `spacing` pixels after the
// one before. Inactive children keep their place in the row.
class HorizontalLayout : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    float spacing = 50.0f;  // canvas pixels from one child's left edge to the next
    float padding = 0.0f;   // before the first

protected:
    void LateUpdate() override;
};

}  // namespace zp
