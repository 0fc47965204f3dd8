#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace zp {

class GameObject;

// The flight of a picked-up prop to the prop panel: up a little, then in a
// straight line to the panel's place on the screen, then back to the pool.
class MoveAnimation : public Component {
public:
    using Action = std::function<void()>;

    // Rises 13 units in 1 s, then flies in 1.2 s (linear) to the point 20
    // units along the camera's ray through `anchor`, the prop panel's place
    // on the screen (the screen's centre without one); then EndMove.
    void StartMove(const GameObject* anchor, Action action);
    // Debug log "EndMove", runs `action`, returns the object to the pool at once.
    void EndMove(const Action& action);

protected:
    // Taken back before it arrives (the field is cleared): the flight ends
    // there and its action never runs.
    void OnDisable() override;

private:
    Sequence flight_;
};

}  // namespace zp
