/*
 * Turns pointer events on a prop button into a drag that aims and places the prop. The event
 * handlers check dragCancelled_ and pass on to the overloads without arguments, which subclasses
 * may override. During the drag the finger's screen point is cast onto the ground and the
 * indicator follows it; the end creates the effect there, returns the indicator and lowers the
 * count. skillObject links these steps: it is null until the finger first meets the ground, and
 * without it nothing is placed.
 */
#include "props/PropUI.h"

#include <charconv>
#include <string>
#include <utility>

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Text.h"
#include "props/PropManager.h"
#include "tutorial/NewGuidelineManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

int PropUI::Number() const {
    if (!text) return 0;
    const std::string& s = text->text;
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be a number: "12" gives 12, while "12x", an empty text or an overflowing
    // value gives 0.
    return error == std::errc{} && end == s.data() + s.size() ? value : 0;
}

void PropUI::Number(int value) {
    if (text) text->text = std::to_string(value);
    if (value == 0) {
        Hide();
    } else if (value > 0 && !gameObject()->activeSelf()) {
        Show();
    }
}

void PropUI::Show() { gameObject()->SetActive(true); }

void PropUI::Hide() { gameObject()->SetActive(false); }

void PropUI::UserProp() { Number(Number() - 1); }

void PropUI::OnStartDrag() { GameData::canMove = false; }

bool PropUI::FollowFinger() {
    const Gesture* finger = Gestures::For(scene()).current();
    if (!finger) return false;
    position = {finger->position.x, finger->position.y, 0.0f};
    return true;
}

bool PropUI::GroundPoint(Vector3& point) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const ScreenProjection::Ray ray = ScreenProjection::Of(*camera).ScreenPointToRay({position.x, position.y});
    RaycastHit hit;
    // A miss within the range leaves `point` untouched, so callers must check the result before
    // using it.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kGroundRange, LayerMask::GetMask({"Plane"}))) return false;
    point = hit.point;
    return true;
}

void PropUI::OnDrag() {
    if (!FollowFinger()) return;
    Vector3 ground;
    if (!GroundPoint(ground)) return;
    // Created at the first ground hit and reused for the rest of the drag. The screen position
    // passed here is replaced by the ground position in the switch below.
    if (!skillObject) skillObject = PropManager::Instance->CreateSkillIndicator(position, propType);
    GameObject* indicator = skillObject.Get();
    if (!indicator) return;
    // A ground hit at (3, 0, 20) puts a circle at (3, 1, 20) and a rectangle at (-1.27, 0.5, 20).
    const Vector3 p = ground + Vector3(0, 1, 0);
    switch (propType) {
        case PropType::Circle:
            indicator->position(p);
            break;
        case PropType::Rectangle:
            indicator->position({PropManager::kRoadLineX, 0.5f, p.z});
            break;
    }
}

void PropUI::OnEndDrag() {
    GameData::canMove = true;
    GameObject* indicator = skillObject.Get();
    // The finger never reached the ground: nothing is placed, the count stays.
    if (!indicator) return;
    // The indicator's position is read before it goes back to the pool. The count drops last: from
    // 1 to 0 it hides the button, and OnDisable then finds no indicator left to return.
    CreatPropBullte(indicator->position());
    RecycleIndicator();
    UserProp();
    // The first prop used ends the prop guide.
    if (!GameData::playerInfo.guidance.releaseSkill && NewGuidelineManager::Instance) {
        NewGuidelineManager::Instance->PropGuideEnds();
    }
}

void PropUI::OnPointerUp() { GameData::canMove = true; }

void PropUI::CancelDrag() {
    if (!dragging_) return;
    RecycleIndicator();
    // dragging_ stays set until the drag-end event, and this flag silences the events still to
    // come, so aiming is not switched back on behind the dialog.
    dragCancelled_ = true;
}

void PropUI::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    dragCancelled_ = false;
    OnStartDrag();
}

void PropUI::OnDrag(const PointerEventData&) {
    if (!dragCancelled_) OnDrag();
}

void PropUI::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    // The exchange reads and clears the flag in one step, so a cancelled drag skips placement once
    // and the next drag starts unaffected.
    if (!std::exchange(dragCancelled_, false)) OnEndDrag();
}

// Sent before the drag's end, when the finger lifts.
void PropUI::OnPointerUp(const PointerEventData&) {
    if (!dragCancelled_) OnPointerUp();
}

void PropUI::RecycleIndicator() {
    if (GameObject* indicator = skillObject.Get()) ObjectPoolManager::Instance->RecycleZombie(indicator);
    // Cleared so that the next drag asks for a new indicator instead of moving one that is back in
    // the pool.
    skillObject = nullptr;
}

void PropUI::OnDisable() {
    if (!skillObject) return;
    RecycleIndicator();
    GameData::canMove = true;
}

}  // namespace zp
