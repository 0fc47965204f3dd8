#pragma once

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
};

}  // namespace zp
