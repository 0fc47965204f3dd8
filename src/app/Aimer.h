#pragma once

#include <string>

#include "platform/storage/JsonRecord.h"

namespace zp {

// A finger that aims: given the game's state report it says the next
// finger command (as a script line) that drags the crosshair onto the
// nearest living zombie's head on the screen and keeps the finger down
// there, so the held weapon fires. It lifts and grips again in the middle
// when the finger nears the screen's edge. The bot and the driver's `aim`
// use it; it keeps only where its finger is.
class Aimer {
public:
    static constexpr float kStep = 60.0f;    // the longest drag per decision, pixels
    static constexpr float kMargin = 60.0f;  // the finger lifts and grips again near the edges

    // The next line, or empty to hold still (on target, or nothing to aim at).
    std::string Next(const OrderedJson& state);
    // The line that lifts the finger, or empty when it is up.
    std::string Release();
    bool fingerDown() const { return fingerDown_; }

private:
    bool fingerDown_ = false;
    float fingerX_ = 960, fingerY_ = 540;
};

}  // namespace zp
