#pragma once

// A burst of sparks on the weapon screen when an upgrade is bought: each
// spark flies out from the middle of its group along its own direction and
// fades, then hides until the next upgrade.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"

namespace zp {

class Image;

class UpgradeBurst : public Component {
public:
    static constexpr float kSeconds = 0.7f;

    std::vector<Ref<Image>> sparks;  // spread evenly around the middle
    float radius = 200.0f;           // how far a spark flies, UI units

    // Plays the burst from the start (again, if one is playing).
    void Play();
    bool Playing() const { return tween_.IsActive(); }

protected:
    void OnDisable() override;

private:
    void Place(float eased);
    void Hide();

    Tween tween_;
};

}  // namespace zp
