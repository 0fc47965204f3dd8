#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zp {

struct Gesture;

// A diagnostic: from its first frame on, every swipe start, swipe and swipe
// end writes the touch's place (a world point at this object's depth) to
// the debug log. The scene keeps one switched off; switch it on to see
// what the gestures report.
class TouchLogger : public Component {
public:
    void Drag();

protected:
    void Start() override;

private:
    void LogTouch(const Gesture& gesture) const;

    Connection swipeStart_, swipe_, swipeEnd_;
};

}  // namespace zp
