#pragma once

#include "platform/Component.h"

namespace zp {

// The kill-streak counter of the battle HUD.
class killStreak : public Component {
public:
    float successionTime = 0;
    int killNumber = -1;

    void Kill() { ++killNumber; }
    void Hide() {}
};

}  // namespace zp
