#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Animator;
class Image;
class Text;

// The kill-streak counter of the battle HUD: shown from the second kill in
// a row, each kill within `waitTime` seconds of the one before continuing
// the streak, the slider showing the time left. A hurt of the player ends
// it. Its children are the counter's visible parts.
class killStreak : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;  // the time left
    Ref<Animator> animator;  // plays "ContinuousStruckAnimation" at each kill of a streak
    Ref<zp::Text> text;      // the streak number
    int killNumber = -1;     // kills in the current streak
    float waitTime = 2.0f;   // s allowed between two kills
    Ref<Image> slider;       // its fill shows the time left
    float successionTime = 0;  // s left before the streak ends

    void Kill();
    // 0 hides the counter, 1 changes nothing, 2 or more shows the number.
    void Number(int value);
    // A hurt of the player ends the streak; the next kill does not continue it.
    void InterruptKill();
    // Activate / deactivate every child of the counter's object.
    void Show();
    void Hide();
    bool Shown() const;

protected:
    void FixedUpdate() override;
};

}  // namespace zp
