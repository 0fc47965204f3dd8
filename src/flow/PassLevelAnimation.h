#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace zp {

// The camera zoom between the last kill and the win dialog, at half speed.
class PassLevelAnimation : public Component {
public:
    Event<PassLevelAnimation> overAnimation;  // the zoom is over
    float speed = 50.0f;    // field-of-view degrees taken off per second of physics step, each frame

    void ShowPassLevelAnimation();
    // Ends a zoom under way without raising overAnimation (a screen switch).
    void Stop();

private:
    Routine Zoom();

    RoutineHandle zoom_;
};

}  // namespace zp
