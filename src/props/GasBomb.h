#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;

// The bottle a throwing zombie hurls at the player: it flies straight at the
// main camera until the player's trigger volume (1 hit point, then back to
// the pool) or a bullet (a gas cloud, then back to the pool) stops it.
class GasBomb : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;

    Ref<GameObject> tagert;  // the main camera, taken when enabled
    float speed = 6.0f;      // units per second

    // Back to the pool.
    void Hide();

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

// The spin of the bottle: a turn of (-speed, 0, 0) degrees about its own
// axes every frame.
class GasBombAction : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    float speed = 12.0f;  // degrees per frame

protected:
    void Update() override;
};

}  // namespace zp
