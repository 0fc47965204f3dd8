#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace zp {

class SingleHP;

// The row of hit-point hearts: one heart per hit point of the total, those
// below the current hit points shown. The row's arrangement is the scene's
// (a layout on the view's object).
class HPView : public Component {
public:
    Template HPTemplate;  // one heart
    int curHP = 0;
    int totalHP = 0;
    std::vector<Ref<SingleHP>> singleHPs;  // the hearts in order

    // Makes the row anew: `value` hearts.
    void SetTotalHP(int value);
    void CreateHP();
    int CurHP() const { return curHP; }
    // Shows the hearts below `value` (kept within 0..the number of hearts).
    void CurHP(int value);
    // Removes and destroys every child heart.
    void DestroyHP();
    // Collects the children's hearts.
    void InitSingleHPs();
};

}  // namespace zp
