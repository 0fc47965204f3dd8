#pragma once

// The light of a shot: for a few frames after each shot a warm point light
// at the muzzle lights what stands near it (the weapon, the road just in
// front, a zombie at the post), strongest at the shot and gone in well
// under a tenth of a second; what is farther than its reach stays as the
// environment's mood lights it. On the held weapons when the window draws
// them; the light is off between shots, so it costs nothing then.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/PointLight.h"
#include "scene/ShotWatch.h"

namespace zp {

class MuzzleLight : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    static constexpr float kSeconds = 0.07f;
    static constexpr Color kWarm{1.0f, 0.7f, 0.32f, 1.0f};
    static constexpr float kIntensity = 4.0f;  // at full strength, the moment of the shot
    static constexpr float kReach = 9.0f;      // metres

    Ref<ParticleSystem> trigger;  // the muzzle burst
    Ref<PointLight> glow;         // at the muzzle (made off)
    float strength = 1.0f;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Shine(float intensity);

    ShotWatch watch_;
    float left_ = 0;
};

}  // namespace zp
