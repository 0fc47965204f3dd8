/*
 * Turns finger positions into UI events and feeds the same fingers to the gestures. Down finds the
 * topmost element and stores it in a pointer slot with its nearest click and drag handlers; Move
 * and Up work from that slot, so later events follow the press and not whatever lies under the
 * finger now. Handlers can call back into this class or change the scene, so events are sent as
 * copies, slots are checked again after callbacks, and handlers are looked up again at delivery.
 */
#include "platform/ui/UIInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zp {
namespace {

constexpr const char* kObjectName = "EventSystem";

// The component on `object` that implements I, if it is running.
template <typename I>
I* HandlerOn(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    I* handler = object->GetComponent<I>();
    if (!handler) return nullptr;
    // The handler interfaces do not derive from Component, so a cross-cast is needed to reach the
    // enabled state. It yields null if the implementer is not a Component.
    const auto* component = dynamic_cast<const Component*>(handler);
    return component && component->IsActiveAndEnabled() ? handler : nullptr;
}

// Nearest object from `from` up whose handler of I is running.
template <typename I>
GameObject* FindUp(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (HandlerOn<I>(o)) return o;
    }
    return nullptr;
}

// One object is chosen for all three drag events, even if it implements only one of them; Send
// drops those it has no handler for.
GameObject* FindDragUp(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (HandlerOn<IBeginDragHandler>(o) || HandlerOn<IDragHandler>(o) || HandlerOn<IEndDragHandler>(o)) return o;
    }
    return nullptr;
}

// Looks the handler up at the moment of sending, so a target that is gone or was disabled since
// the press is passed over silently.
template <typename I>
void Send(GameObject* target, void (I::*method)(const PointerEventData&), const PointerEventData& data) {
    if (I* handler = HandlerOn<I>(target)) (handler->*method)(data);
}

bool IsRaycastTarget(const GameObject& object, Vector2 point) {
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) return false;
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect || !rect->WorldRect().Contains(point)) return false;
    // HandlerOn takes a mutable object, hence the cast; only a const method is called on the
    // result.
    const auto* filter = HandlerOn<ICanvasRaycastFilter>(const_cast<GameObject*>(&object));
    return !filter || filter->IsRaycastLocationValid(point);
}

// Reverse drawing order: later children first (each with its own subtree
// before itself), then the node.
GameObject* TopmostIn(GameObject* node, Vector2 point, bool canvasRoot) {
    // An inactive node rules out its whole subtree. A node's rect does not: children are tested
    // even where they stick out of their parent.
    if (!node->activeInHierarchy() || node->destroyed()) return nullptr;
    if (!canvasRoot) {
        const Canvas* nested = node->GetComponent<Canvas>();
        // A disabled nested canvas does not stop the search, so its children are tested as part of
        // the outer canvas.
        if (nested && nested->IsActiveAndEnabled()) return nullptr;  // its own layer
    }
    for (std::size_t i = node->childCount(); i-- > 0;) {
        if (GameObject* hit = TopmostIn(node->GetChild(i), point, false)) return hit;
    }
    return IsRaycastTarget(*node, point) ? node : nullptr;
}

}  // namespace

// Tries the remembered component, then one already in the scene, and creates an object only when
// both fail. One whose object is marked destroyed counts as absent at either step.
UIInput& UIInput::For(Scene& scene) {
    Slot* slot = scene.FindService<Slot>();
    if (!slot) slot = &scene.AddService(std::make_unique<Slot>());
    UIInput* input = slot->input.Get();
    if (input && !input->gameObject()->destroyed()) return *input;
    input = scene.FindObjectOfType<UIInput>();
    if (!input || input->gameObject()->destroyed()) {
        input = scene.CreateObject(kObjectName)->AddComponent<UIInput>();
    }
    slot->input = input;
    return *input;
}

int UIInput::Find(int fingerId) const {
    for (int i = 0; i < kMaxPointers; ++i) {
        const Pointer& p = pointers_[static_cast<std::size_t>(i)];
        if (p.active && p.data.pointerId == fingerId) return i;
    }
    return -1;
}

// Tells whether the slot still belongs to this finger after outside code has run, since that code
// may have lifted it or let another finger take the slot.
bool UIInput::Alive(int slot, int fingerId) const {
    const Pointer& p = pointers_[static_cast<std::size_t>(slot)];
    return p.active && p.data.pointerId == fingerId;
}

bool UIInput::IsPointerOverUI(int fingerId) const {
    const int i = Find(fingerId);
    return i >= 0 && pointers_[static_cast<std::size_t>(i)].overUI;
}

GameObject* UIInput::Raycast(Vector2 screen) {
    Canvas::CollectInDrawOrder(scene(), canvases_);
    // Walks the draw order backwards, so what is drawn last is hit first.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        if (GameObject* hit = TopmostIn(canvases_[i]->gameObject(), screen, true)) return hit;
    }
    return nullptr;
}

void UIInput::Down(Vector2 screen, int fingerId) {
    // Lifting first gives the earlier press its up events and keeps a finger id from holding two
    // slots.
    if (Find(fingerId) >= 0) {
        Log::Error("UIInput: finger {0} went down at ({1}, {2}) while already down; lifting it first", fingerId,
                   screen.x, screen.y);
        Up(fingerId);
    }
    int slot = -1;
    for (int i = 0; i < kMaxPointers && slot < 0; ++i) {
        if (!pointers_[static_cast<std::size_t>(i)].active) slot = i;
    }
    if (slot < 0) {
        Log::Error("UIInput: finger {0} ignored, {1} fingers are already down", fingerId, kMaxPointers);
        return;
    }
    GameObject* hit = Raycast(screen);
    Pointer& p = pointers_[static_cast<std::size_t>(slot)];
    p.active = true;
    p.overUI = hit != nullptr;
    p.eligibleForClick = p.overUI;
    p.data = PointerEventData{fingerId, screen, Vector2{}, screen, false};
    p.pressed = hit;
    // Handlers are searched from the hit element upwards, so a press on a picture inside a button
    // finds the button.
    p.clickTarget = FindUp<IPointerClickHandler>(hit);
    p.dragTarget = FindDragUp(hit);

    // The slot is filled before the gestures run, so code they call already sees the finger
    // through IsPointerOverUI.
    gestures_.Down(screen, fingerId, p.overUI);
    if (!p.overUI || !Alive(slot, fingerId)) return;
    // A copy, because a handler that lifts the finger resets the slot while the event is still in
    // use.
    const PointerEventData event = p.data;
    Send(FindUp<IPointerDownHandler>(hit), &IPointerDownHandler::OnPointerDown, event);
}

void UIInput::Move(Vector2 screen, int fingerId) {
    const int slot = Find(fingerId);
    if (slot < 0) {
        Log::Error("UIInput: move of finger {0} to ({1}, {2}), which is not down", fingerId, screen.x, screen.y);
        return;
    }
    Pointer& p = pointers_[static_cast<std::size_t>(slot)];
    // Must come before position is overwritten, or the delta would always be zero.
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    gestures_.Move(screen, fingerId);
    if (!p.overUI || p.data.delta == Vector2{} || !Alive(slot, fingerId)) return;

    GameObject* drag = p.dragTarget.Get();
    // Measured straight from the press point, not along the path: pressed at (100, 100), a move to
    // (110, 100) is exactly 10 and does not count, while (111, 100) starts the drag. Moving back
    // later does not end it.
    if (!p.data.dragging && drag && Vector2::Distance(screen, p.data.pressPosition) > kDragThreshold) {
        p.data.dragging = true;
        // A drag taken by another element (a list behind a button) cancels the click.
        if (p.dragTarget != p.clickTarget) p.eligibleForClick = false;
        const PointerEventData begin = p.data;
        Send(drag, &IBeginDragHandler::OnBeginDrag, begin);
        if (!Alive(slot, fingerId)) return;
    }
    // The move that starts a drag sends OnDrag as well, right after OnBeginDrag. The target is
    // read from its Ref again because OnBeginDrag may have removed it.
    if (p.data.dragging) {
        const PointerEventData moved = p.data;
        Send(p.dragTarget.Get(), &IDragHandler::OnDrag, moved);
    }
}

void UIInput::Up(int fingerId) {
    const int slot = Find(fingerId);
    if (slot < 0) {
        Log::Error("UIInput: finger {0} lifted, which is not down", fingerId);
        return;
    }
    Pointer& p = pointers_[static_cast<std::size_t>(slot)];
    p.data.delta = Vector2{};
    if (p.overUI) {
        const PointerEventData event = p.data;
        // Released before the handlers run, so one that presses again starts afresh.
        const Ref<GameObject> pressed = p.pressed;
        // An empty Ref stands for an event that is not due, so the sends below need no flags from
        // the cleared slot.
        const Ref<GameObject> clickTarget = p.eligibleForClick ? p.clickTarget : Ref<GameObject>{};
        const Ref<GameObject> dragTarget = event.dragging ? p.dragTarget : Ref<GameObject>{};
        p = Pointer{};

        Send(FindUp<IPointerUpHandler>(pressed.Get()), &IPointerUpHandler::OnPointerUp, event);
        if (GameObject* target = clickTarget.Get()) {
            // Hit-tests again after OnPointerUp, so an element that handler has hidden gets no
            // click. Comparing click handlers and not hit elements lets a press on one part of a
            // button and a release on another still count.
            if (FindUp<IPointerClickHandler>(Raycast(event.position)) == target) {
                Send(target, &IPointerClickHandler::OnPointerClick, event);
            }
        }
        if (dragTarget) Send(dragTarget.Get(), &IEndDragHandler::OnEndDrag, event);
    } else {
        p = Pointer{};
    }
    // The gestures hear of the lift last, the reverse of Down and Move, and also for fingers that
    // were never on the UI.
    gestures_.Up(fingerId);
}

void UIInput::UpAll() {
    for (int i = 0; i < kMaxPointers; ++i) {
        const Pointer& p = pointers_[static_cast<std::size_t>(i)];
        // Up takes the id by value, so clearing the slot inside it does not affect the id in use.
        if (p.active) Up(p.data.pointerId);
    }
}

}  // namespace zp
