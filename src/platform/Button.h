#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace zp {

// A pressable UI element: a press while interactable raises the click list.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // A press from the pointer or the driver. Returns whether it was taken.
    bool Press() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        onClick.Raise();
        return true;
    }
};

}  // namespace zp
