#pragma once

#include "platform/core/Component.h"

namespace zp {

// Returns its object to the pool `delayedTime` seconds after the pool hands
// it out, every time it does.
class DelayedDestroy : public Component {
public:
    float delayedTime = 1.0f;  // s

protected:
    void OnEnable() override;
};

}  // namespace zp
