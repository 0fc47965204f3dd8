#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/JsonRecord.h"

namespace zp {

// A finger that aims: given the game's state report it says the next
// finger command (as a script line) that drags the crosshair onto the
// nearest living zombie's head on the screen and keeps the finger down
// there, so the held weapon fires. It lifts and grips again in the middle
// when the finger nears the screen's edge. The bot and the driver's `aim`
// use it. A head the crosshair cannot get nearer to (out of the post's
// reach) it leaves alone for a while and aims at the next; an invincible
// zombie it aims at only when no other is left.
class Aimer {
public:
    static constexpr float kStep = 60.0f;    // the longest drag per decision, pixels
    static constexpr float kMargin = 60.0f;  // the finger lifts and grips again near the edges

    // The next line, or empty to hold still (on target, or nothing to aim at).
    std::string Next(const OrderedJson& state);
    // The line that lifts the finger, or empty when it is up.
    std::string Release();
    bool fingerDown() const { return fingerDown_; }

    static constexpr int kStuckLooks = 12;     // moves without getting nearer before it gives up
    static constexpr int kAvoidLooks = 150;    // looks it then leaves that zombie alone

private:
    bool fingerDown_ = false;
    float fingerX_ = 960, fingerY_ = 540;
    std::uint32_t target_ = 0;  // the life aimed at
    float lastDistance_ = 0;
    int stuck_ = 0;
    std::uint32_t avoided_ = 0;  // a life out of reach
    int avoidLeft_ = 0;
};

}  // namespace zp
