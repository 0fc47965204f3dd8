/*
 * Flips the listed elements sideways when the left-handed setting changes, and flips them back the
 * same way.
 */
#include "player/LeftHandedLayout.h"

#include "data/GameSettings.h"
#include "platform/ui/RectTransform.h"

namespace zp {

void LeftHandedLayout::Mirror(RectTransform& rect) {
    // Kept because the next line overwrites it. Anchors 0.1 to 0.3 become 0.7 to 0.9, so the
    // minimum stays the smaller.
    const float anchorMin = rect.anchorMin.x;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - anchorMin;
    rect.pivot.x = 1.0f - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void LeftHandedLayout::Apply(bool leftHanded) {
    if (leftHanded == mirrored_) return;
    // Mirroring twice is the identity, so the same step undoes it.
    for (const Ref<RectTransform>& rect : mirrored) {
        if (rect) Mirror(*rect);
    }
    mirrored_ = leftHanded;
}

void LeftHandedLayout::OnEnable() {
    // Catches up with a change made while disabled.
    Apply(Settings::Current().leftHanded);
    WhileEnabled(Settings::changed.Connect([this](const GameSettings& s) { Apply(s.leftHanded); }));
}

}  // namespace zp
