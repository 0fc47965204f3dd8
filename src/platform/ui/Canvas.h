#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class Scene;

// The UI's coordinate space in reference pixels: landscape 16:9, origin at
// the bottom-left, y up. Touch input and the headless driver use the same
// pixels; the window front end scales between them and its window.
inline constexpr Vector2 kCanvasSize{1920.0f, 1080.0f};

// Marks the root of a UI tree; the object covers the whole canvas whatever
// its own RectTransform says.
//
// Drawing order, which hit testing follows backwards (the last drawn is on
// top): canvases by sortingOrder, equal ones in scene order; within a canvas
// depth first, a parent before its children, children in sibling order. A
// canvas below another canvas is its own layer and is left out of its
// parent's walk. The front end walks the same order, skips inactive objects
// and disabled graphics, and draws from plain data: for an Image its sprite
// name tinted by color into the RectTransform's WorldRect, cut by
// fillMethod / fillAmount; for a Text its text in font, fontSize, color and
// alignment within the WorldRect.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    static constexpr Rect ScreenRect() { return {0.0f, 0.0f, kCanvasSize.x, kCanvasSize.y}; }

    // Every active, enabled canvas of the scene, back to front. `out` is
    // cleared first and keeps its capacity, so a caller that reuses it does
    // not allocate once it has grown. Running canvases are listed with their
    // scene as they start and stop, so this reads that list and never walks
    // the scene (a battle's thousands of zombie parts).
    static void CollectInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zp
