/*
 * Every LateUpdate with time running asks the ShotWatch about the burst, restarts or runs down
 * left_, and passes the resulting brightness to Shine, which alone touches the light.
 */
#include "scene/MuzzleLight.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/PointLight.h"

namespace zp {

void MuzzleLight::OnDisable() {
    left_ = 0;
    watch_ = {};
    Shine(0.0f);
}

void MuzzleLight::LateUpdate() {
    const float seconds = scene().time().deltaTime;
    if (seconds <= 0.0f) return;  // paused: the picture holds
    if (watch_.Shot(trigger.Get())) {
        left_ = kSeconds;
    } else {
        left_ = std::max(0.0f, left_ - seconds);
    }
    // Fades in a straight line: with strength 1 and 0.035 s left, 4 * 0.035 / 0.07 = 2.
    Shine(kIntensity * strength * left_ / kSeconds);
}

void MuzzleLight::Shine(float intensity) {
    PointLight* light = glow.Get();
    if (!light) return;
    light->color = kWarm;
    light->range = kReach;
    light->intensity = intensity;
    // Off between shots: the window lists only lights that run.
    if (light->enabled() != (intensity > 0.0f)) light->SetEnabled(intensity > 0.0f);
}

}  // namespace zp
