#pragma once

#include "platform/core/Component.h"

namespace zp {

// A rise and return: the object moves up and goes back to the pool (the
// not-enough-power hint).
class ImageMoveYAnimation : public Component {
public:
    // Rises by `Yvalue` in `duration` s with the tweening library's default
    // ease, then OnEndMove.
    void ShowAnimation(int Yvalue, float duration);
    // Back to the pool 0.2 s later.
    void OnEndMove();
};

}  // namespace zp
