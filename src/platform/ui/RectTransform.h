#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class GameObject;

// Where a UI element sits, in the usual anchor model, in canvas pixels
// (origin bottom-left, y up; see Canvas.h).
//
// The parent rect is the WorldRect of the nearest ancestor with a
// RectTransform, or the whole canvas when that ancestor (or this object)
// holds the Canvas, or when there is none; plain objects in between are
// passed over. With P the parent rect and S the parent's accumulated scale:
//   anchor box  = P.min + anchorMin * P.size  ..  P.min + anchorMax * P.size
//   pivot point = anchor box min + anchor box size * pivot
//                 + (anchoredPosition + localPosition.xy) * S
//   size        = (anchor box size + sizeDelta * S) * localScale.xy
//   rect        = size placed so that `pivot` of it sits on the pivot point
// So localPosition is an extra offset in the parent's pixels and localScale
// scales the element and everything below it about its pivot: tweens that
// move or scale UI objects act on the GameObject transform and show here.
// Rotation and the z components are not used by the UI.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The element's rect in canvas pixels (width and height never negative,
    // also under a mirroring scale).
    Rect WorldRect() const;
    // The pivot point in canvas pixels.
    Vector2 ScreenPosition() const;
    // Moves the element (through anchoredPosition) so that its pivot point
    // lands on `screen`. An axis the parents scale to 0 cannot move.
    void SetScreenPosition(Vector2 screen);
    // Product of localScale x/y from the canvas down to this element.
    Vector2 WorldScale() const;

    // Point anchors at `anchor` (the element keeps its size), or stretch
    // anchors over the whole parent with `inset` pixels left free on each side.
    void SetAnchor(Vector2 anchor);
    void Stretch(float inset = 0.0f);

private:
    struct Frame {
        Rect rect;
        Vector2 pivotPoint;
        Vector2 scale;
    };
    Frame ComputeFrame() const;
    // This one's frame inside its parent's.
    Frame FrameIn(const Frame& parent) const;
    static Frame ParentFrame(const GameObject& object);
};

}  // namespace zp
