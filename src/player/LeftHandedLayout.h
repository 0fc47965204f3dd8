#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class RectTransform;
struct GameSettings;

// The battle's buttons for either hand: with the left-handed setting on,
// every listed element (the fire-mode switch, the weapon buttons, the
// boosts, the prop panel) stands mirrored across the screen's middle, so
// the fire and weapon controls sit under the right thumb and the boosts
// under the left. The elements' contents are not mirrored: captions read
// the same.
class LeftHandedLayout : public Component {
public:
    std::vector<Ref<RectTransform>> mirrored;

    bool isMirrored() const { return mirrored_; }
    // Mirrors or restores the elements; nothing when they stand so already.
    void Apply(bool leftHanded);

    // One element across its parent's vertical middle line.
    static void Mirror(RectTransform& rect);

protected:
    // Follows the setting from now on, starting with the one in force.
    void OnEnable() override;

private:
    bool mirrored_ = false;
};

}  // namespace zp
