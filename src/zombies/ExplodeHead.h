#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Tween.h"

namespace zp {

class Text;

// The head-burst number that pops up on a head-shot kill with the coins it
// earned. Hidden (scale 0) except during a pop-in.
class ExplodeHead : public SceneSingleton<ExplodeHead> {
public:
    float animationDuration = 0.5f;  // length of the pop-in
    Ref<Text> number;                // shows "X" and the coin count
    Sequence tweer;                  // the running pop-in

    // A new kill during a pop-in restarts it from the scale reached.
    void PlayAnimation(int coins);
    void OnAniamtionEnd();

protected:
    void OnDestroy() override;
};

}  // namespace zp
