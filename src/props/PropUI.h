#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "props/PropType.h"

namespace zp {

class GameObject;
class Text;

// A button of the prop panel. Its count lives only in its text; the button
// is shown exactly while the count is above 0. A finger dragged from it onto
// the field moves an indicator over the ground, aiming is off meanwhile, and
// where the finger lifts the button's field effect is created
// (CreatPropBullte) and the count drops by one.
class PropUI : public Component,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler,
               public IPointerUpHandler {
public:
    // How far the screen ray looks for the ground.
    static constexpr float kGroundRange = 1000.0f;

    Ref<Text> text;                          // shows the count
    PropType propType = PropType::Circle;    // indicator shape
    Vector3 position;                        // the finger on screen during the drag (z = 0)
    Ref<GameObject> skillObject;             // the indicator while a drag is under way

    virtual void OnDrag();
    virtual void OnEndDrag();
    virtual void OnPointerUp();
    // The button's field effect at the indicator's position; the base has none.
    virtual void CreatPropBullte(Vector3 /*vector3*/) {}
    // Count − 1 (the button hides at 0).
    virtual void UserProp();

    // Aiming off for the drag.
    void OnStartDrag();
    void Show();
    void Hide();
    // The number in `text` (0 when it is none); setting writes it and shows
    // the button above 0, hides it at 0.
    int Number() const;
    void Number(int value);

    // A dialog opened mid-drag: the indicator goes, the count stays, and
    // the rest of this drag places nothing and leaves aiming as the dialog set it.
    void CancelDrag();

    // The panel's template binds the pointer events to the operations above.
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;
    void OnEndDrag(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    // A button hidden mid-drag (the panel emptied as a battle ends) takes
    // its indicator back and gives aiming back: no drag-end will come.
    void OnDisable() override;
    // The finger's position on the ground: true with `point` set when the
    // screen ray through `position` meets the layer "Plane".
    bool GroundPoint(Vector3& point) const;
    // Takes the finger position from the current gesture; false when there is none.
    bool FollowFinger();
    void RecycleIndicator();

private:
    bool dragging_ = false;
    bool dragCancelled_ = false;
};

}  // namespace zp
