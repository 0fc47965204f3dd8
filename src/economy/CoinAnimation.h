#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"

namespace zp {

class Image;
class ParticleSystem;

// A coin on the HUD that slides to the coin counter, with a burst there. On
// the canvas it moves by screen position; elsewhere by world position.
class CoinAnimation : public Component {
public:
    float min = -80.0f, max = 80.0f;  // range of the sideways jump
    float jumpPower = 120.0f;
    std::int32_t jumpNumber = 1;
    float jumpDuration = 0.4f;  // s
    float moveDuration = 0.6f;  // s
    Ref<Image> image;           // the target
    Ref<ParticleSystem> coinParticle1, coinParticle2;
    Sequence sequence;
    Vector3 startPosition;

    // Slides to `image`, then Hide.
    void Move();
    // The bursts, then the coin is put away at its start.
    void Hide();
    // A hop sideways by a random amount within [min, max], then Move.
    void Jump(int number);

protected:
    // Remembers where it starts and slides at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Where() const;
    void PutAt(Vector3 point);
    Vector3 TargetPoint() const;
};

}  // namespace zp
