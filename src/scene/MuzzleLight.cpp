#include "scene/MuzzleLight.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Light.h"

namespace zp {

void MuzzleLight::OnDisable() {
    left_ = 0;
    watch_ = {};
    Add(Color::Clear());
}

void MuzzleLight::LateUpdate() {
    const float seconds = scene().time().deltaTime;
    if (seconds <= 0.0f) return;  // paused: the picture holds
    if (watch_.Shot(trigger.Get())) {
        left_ = kSeconds;
    } else {
        left_ = std::max(0.0f, left_ - seconds);
    }
    const float u = left_ / kSeconds * strength;
    Add(Color{kWarm.r * u, kWarm.g * u, kWarm.b * u, 0.0f});
}

void MuzzleLight::Add(Color light) {
    Light* sun = Light::main;
    if (!sun) {
        added_ = Color::Clear();
        return;
    }
    Color& ambient = sun->ambientColor;
    // A mood set since our last frame is the light to add to; else take ours out first.
    if (ambient == written_) ambient = Color{ambient.r - added_.r, ambient.g - added_.g, ambient.b - added_.b, ambient.a};
    ambient = Color{ambient.r + light.r, ambient.g + light.g, ambient.b + light.b, ambient.a};
    added_ = light;
    written_ = ambient;
}

}  // namespace zp
