#pragma once

#include "platform/core/Math.h"

namespace zp {

// One finger's state as the UI sees it, in canvas pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // where the finger is now
    Vector2 delta;          // movement since this finger's previous event
    Vector2 pressPosition;  // where it went down
    bool dragging = false;
};

// Pointer events reach a UI component that implements these next to
// Component. UIInput sends each to the hit element, or to its nearest
// ancestor with an active, enabled component implementing it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// To the element the finger went down on, wherever it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Down and up on the same element, without a drag taken by another element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Once the finger has moved more than UIInput::kDragThreshold from where it
// went down. Begin, drag and end all go to the one element that takes the drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// A raycast target that takes presses on part of its rect only: a dimming
// overlay with a hole lets a press in the hole through to what lies below.
// UIInput asks the running component on the target that implements it.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // `screen` in canvas pixels.
    virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;
};

}  // namespace zp
