#pragma once

#include "platform/core/Routine.h"
#include "props/Prop.h"

namespace zp {

// The stain a dead zombie leaves on the ground: it stays delayeTime seconds
// of game time, then goes back to the pool by itself.
class Bloodstain : public Prop {
public:
    float delayeTime = 3.0f;  // s the stain stays

protected:
    void OnEnable() override;

private:
    Routine Fade();
};

}  // namespace zp
