#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/PointerEvents.h"

namespace zp {

class Canvas;
class GameObject;
class Scene;

// Routes fingers (the mouse, touch, the headless driver) to the UI and to
// the touch gestures. One per scene, on a root object "EventSystem" that
// UIInput::For creates on first use and the scene keeps (a scene service
// holds it); everyone reaches it through For (and the gestures through
// Gestures::For), never by adding it themselves.
//
// Down hit-tests the canvases (see Raycast). A finger that lands on a
// raycast target belongs to the UI for its whole life: pointer events go to
// the hit element's handlers and it never swipes, even when the element
// does nothing with it (a button that is not interactable still takes the
// press). Every finger, on the UI or not, is also fed to the gestures, so
// touchCount() and current() see it.
//
// For a finger on the UI, in this order:
//   down  gestures, then OnPointerDown
//   move  gestures, then, once the finger is more than kDragThreshold
//         pixels from where it went down, OnBeginDrag and from then on
//         OnDrag at every move that changes the position
//   up    OnPointerUp (to the element it went down on, wherever it lifts),
//         OnPointerClick when it lifts over the element that took the down
//         and no other element took a drag, OnEndDrag when dragging; then
//         the gestures
// Each event goes to the nearest object, from the hit element up, that has
// an active, enabled component implementing its interface (the first such
// component on that object). The drag events go to the nearest object with
// any drag interface.
//
// Input never allocates once the canvas list has grown; handlers get a copy
// of the finger's data.
class UIInput : public Component {
public:
    static constexpr float kDragThreshold = 10.0f;
    static constexpr int kMaxPointers = Gestures::kMaxFingers;

    static UIInput& For(Scene& scene);

    Gestures& gestures() { return gestures_; }

    void Down(Vector2 screen, int fingerId = 0);
    void Move(Vector2 screen, int fingerId = 0);
    void Up(int fingerId = 0);
    // Lifts every finger, with the usual up events.
    void UpAll();

    // The topmost raycast target under a point in canvas pixels: an active
    // object under an active, enabled Canvas, with an active, enabled Image
    // or Text whose raycastTarget is set and whose RectTransform's WorldRect
    // contains the point (edges included), unless a running raycast filter
    // on it refuses the point. nullptr when the point is on no UI.
    GameObject* Raycast(Vector2 screen);

    // Whether this finger is down and went down on the UI.
    bool IsPointerOverUI(int fingerId = 0) const;

private:
    // The scene's hold on its input.
    struct Slot : SceneService {
        Ref<UIInput> input;
    };
    struct Pointer {
        bool active = false;
        bool overUI = false;
        bool eligibleForClick = false;
        PointerEventData data;
        Ref<GameObject> pressed;      // the raycast target it went down on
        Ref<GameObject> clickTarget;  // nearest click handler at the down
        Ref<GameObject> dragTarget;   // nearest drag handler at the down
    };
    int Find(int fingerId) const;
    bool Alive(int slot, int fingerId) const;

    Gestures gestures_;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::vector<Canvas*> canvases_;
};

}  // namespace zp
