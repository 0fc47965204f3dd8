/*
 * Works out an element's rect, pivot point and accumulated scale afresh at each query. ParentFrame
 * climbs to the nearest enclosing frame, recursing through ComputeFrame until it meets a canvas or
 * runs out of parents, and FrameIn then places the element inside that frame. Nothing is cached,
 * so a change to an ancestor shows at the next call, and each getter pays for its own walk.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace zp {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// A rect from two opposite corners in any order.
Rect Span(Vector2 a, Vector2 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

constexpr float kTinyScale = 1e-6f;

}  // namespace

RectTransform::Frame RectTransform::ParentFrame(const GameObject& object) {
    const Frame canvas{Canvas::ScreenRect(), kCanvasSize * 0.5f, {1.0f, 1.0f}};
    if (object.GetComponent<Canvas>()) return canvas;
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return canvas;
        // The recursion brings in all higher ancestors, so the loop stops at the first
        // RectTransform.
        if (const auto* rt = p->GetComponent<RectTransform>()) return rt->ComputeFrame();
    }
    return canvas;
}

RectTransform::Frame RectTransform::ComputeFrame() const { return FrameIn(ParentFrame(*gameObject())); }

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
    const GameObject& object = *gameObject();
    // A canvas fills its parent's frame.
    if (object.GetComponent<Canvas>()) return parent;
    const Vector2 pMin{parent.rect.x, parent.rect.y};
    const Vector2 pSize{parent.rect.width, parent.rect.height};
    const Vector2 boxMin = pMin + Mul(anchorMin, pSize);
    const Vector2 boxSize = Mul(anchorMax - anchorMin, pSize);
    const Vector3 lp = object.localPosition();
    const Vector3 ls = object.localScale();
    const Vector2 ownScale{ls.x, ls.y};

    Frame f;
    // Offsets are in the parent's units and need its scale; the anchor box is already in canvas
    // pixels. In a parent 1920 wide from x 0 with scale 2, centred anchors and an offset of 100
    // give 960 + 200 = 1160.
    f.pivotPoint = boxMin + Mul(boxSize, pivot) + Mul(anchoredPosition + Vector2{lp.x, lp.y}, parent.scale);
    const Vector2 size = Mul(boxSize + Mul(sizeDelta, parent.scale), ownScale);
    const Vector2 lower = f.pivotPoint - Mul(size, pivot);
    // A negative scale makes size negative, which puts lower on the far side; Span sorts the
    // corners again.
    f.rect = Span(lower, lower + size);
    f.scale = Mul(parent.scale, ownScale);
    return f;
}

Rect RectTransform::WorldRect() const { return ComputeFrame().rect; }

Vector2 RectTransform::ScreenPosition() const { return ComputeFrame().pivotPoint; }

Vector2 RectTransform::WorldScale() const { return ComputeFrame().scale; }

void RectTransform::SetScreenPosition(Vector2 screen) {
    // One walk up the parents serves both (a bar follows its zombie every frame).
    const Frame parent = ParentFrame(*gameObject());
    const Vector2 move = screen - FrameIn(parent).pivotPoint;
    // Undoes the scaling in FrameIn: under a parent scale of 2, a move of 30 canvas pixels adds
    // 15. Near zero the division would blow up, so that axis is left alone.
    if (std::fabs(parent.scale.x) > kTinyScale) anchoredPosition.x += move.x / parent.scale.x;
    if (std::fabs(parent.scale.y) > kTinyScale) anchoredPosition.y += move.y / parent.scale.y;
}

void RectTransform::SetAnchor(Vector2 anchor) {
    anchorMin = anchor;
    anchorMax = anchor;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // The offset keeps the inset even on both sides whatever the pivot.
    anchoredPosition = {inset * (1.0f - 2.0f * pivot.x), inset * (1.0f - 2.0f * pivot.y)};
    // With stretched anchors sizeDelta adds to the parent's size, so an inset of 10 gives -20, or
    // 10 off each side.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

}  // namespace zp
