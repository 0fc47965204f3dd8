#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Animator;

// A hook on one state of an animator: when that state is left, the object
// that plays the animation goes back to the pool.
class OnDeathAnimator : public Component {
public:
    Ref<Animator> animator;  // on the same object unless set
    std::string state;       // the hooked state

protected:
    void OnEnable() override;
};

}  // namespace zp
