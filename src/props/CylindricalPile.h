#pragma once

#include <cstdint>

#include "platform/core/Routine.h"
#include "props/PropUI.h"

namespace zp {

class Fence;

// 108: the fence button. Its drag moves a preview of the fence across the
// road at the finger's depth; the fence is placed where the finger lifts
// unless a zombie stands in the preview, in which case nothing is placed and
// the count stays.
class CylindricalPile : public PropUI {
public:
    Ref<Fence> fence;  // the preview's component during a drag

    using PropUI::OnDrag;
    using PropUI::OnEndDrag;
    using PropUI::OnPointerUp;
    void OnDrag() override;
    void OnEndDrag() override;
    void OnPointerUp() override;
    // A fence from the pool, unplaced.
    GameObject* CreateSkillBullet();

protected:
    void OnDisable() override;

private:
    // Takes the preview back and places the fence there unless a zombie stands in it.
    void Place(GameObject* preview, const Fence* previewFence);
    Routine PlaceAfterStep();

    // The preview's zombie list follows its trigger contacts, which only a
    // physics step renews: a release in the same step as the last move
    // waits for the next one.
    std::int64_t movedAtStep_ = -1;
    Ref<GameObject> releasing_;
    Ref<Fence> releasingFence_;
};

}  // namespace zp
