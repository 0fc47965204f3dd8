#pragma once

// What the window adds when the post is hit (the player loses hit points):
// a red vignette that pulses in from the screen's edges and a short, hard
// jolt of the picture, both as big as the blow is against the player's hit
// points. On the battle HUD when the window draws it; the picture only,
// never the aim (the jolt goes into the camera's shake, which aiming leaves
// out), and laid over the HUD's own flash and wobble.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class Image;
class Player;

class PostHitReaction : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    static constexpr float kSeconds = 0.35f;   // the vignette's pulse
    static constexpr float kJoltSeconds = 0.15f;
    static constexpr float kJoltSize = 0.25f;  // world units at the largest blow

    Ref<Player> player;
    Ref<Image> vignette;

    // 0..1: how big a reaction a loss of `blow` of `maxHp` hit points gets;
    // the smallest blow still shows, a third of the hit points is the most.
    static float Size(int blow, int maxHp);

    // The size of the reaction going on and its jolt now, for tests.
    float size() const { return size_; }
    Vector3 jolt() const { return applied_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show();
    void ApplyJolt(Vector3 jolt);

    int lastHp_ = 0;
    float size_ = 0;
    float left_ = 0;
    Vector3 applied_;  // the part of the camera's shake that is ours
    Vector3 written_;  // the shake as we left it
};

}  // namespace zp
