#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Text;

// The ammunition counter: the count left and, after a slash, the total.
class BulletsCountUI : public Component {
public:
    Ref<Text> curBulltesCount;
    Ref<Text> totalBulltesCount;
    int totalBulltesNumber = 0;
    int curBulltesNumber = 0;

    // "/" followed by the number.
    void TotalBulltesCount(int value);
    void CurBulltesNumber(int value);
};

}  // namespace zp
