#pragma once

// For pictures (the window's --props-held): a second into every battle the
// prop panel holds every prop, twice, as if the kills had dropped them.

#include "platform/core/Component.h"

namespace zp {

class PropsForPictures : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    static constexpr int kDelayFrames = 60;

protected:
    void Update() override;

private:
    int framesInBattle_ = 0;  // 0 off the battle screen
};

}  // namespace zp
