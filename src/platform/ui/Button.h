#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace zp {

// A pressable UI element: a press while interactable raises the click list.
// The pointer presses it by going down and up on its object (the press is
// caught by an Image on the object or below it); the driver presses it
// directly. The front end greys `targetGraphic` while not interactable.
class Button : public Component, public IPointerClickHandler {
public:
    Event<Button> onClick;
    bool interactable = true;
    Ref<Image> targetGraphic;

    // A press from the pointer or the driver. Returns whether it was taken.
    bool Press() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        onClick.Raise();
        return true;
    }

    // A press that is not taken is still the UI's: it never reaches the gestures.
    void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace zp
