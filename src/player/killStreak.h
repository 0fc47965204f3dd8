#pragma once

#include "platform/core/Component.h"

namespace zp {

// The kill-streak counter of the battle HUD.
class killStreak : public Component {
public:
    float successionTime = 0;
    int killNumber = -1;

    void Kill() { ++killNumber; }
    void Hide() {}
    // A hurt of the player ends the streak; the next kill does not continue it.
    void InterruptKill() {
        Hide();
        successionTime = 0;
        killNumber = -1;
    }
};

}  // namespace zp
