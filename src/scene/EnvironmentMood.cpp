#include "scene/EnvironmentMood.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/PointLight.h"

namespace zp {

const Mood& MoodOf(int environment) {
    static const Mood moods[] = {
        // Dusk in the street: a low warm sun, blue shade, an orange haze,
        // and the street lamps on.
        {{1.0f, 0.78f, 0.55f, 1.0f}, 1.05f, {-0.55f, -0.55f, 0.65f}, {0.30f, 0.30f, 0.42f, 1.0f},
         {0.86f, 0.62f, 0.46f, 1.0f}, {0.22f, 0.26f, 0.46f, 1.0f}, 18.0f, 105.0f, 0.78f,
         {1.8f, 1.35f, 0.76f, 1.0f}, 6.5f},
        // Noon in the park: a high white sun, a clear sky.
        {{1.0f, 0.98f, 0.92f, 1.0f}, 1.0f, {-0.3f, -1.0f, 0.45f}, {0.38f, 0.40f, 0.42f, 1.0f},
         {0.72f, 0.80f, 0.84f, 1.0f}, {0.32f, 0.50f, 0.72f, 1.0f}, 26.0f, 130.0f, 0.6f},
        // Dust over the wasteland: a yellow sun through a thick brown haze.
        {{1.0f, 0.86f, 0.64f, 1.0f}, 0.95f, {-0.4f, -0.8f, 0.5f}, {0.42f, 0.36f, 0.30f, 1.0f},
         {0.78f, 0.66f, 0.50f, 1.0f}, {0.52f, 0.52f, 0.50f, 1.0f}, 12.0f, 80.0f, 0.85f},
    };
    return moods[std::clamp(environment, 0, 2)];
}

void EnvironmentMood::OnEnable() {
    Light* sun = Light::main;
    if (!sun) return;
    const Mood& mood = MoodOf(environment);
    sun->color = mood.sun;
    sun->intensity = mood.intensity;
    sun->ambientColor = mood.ambient;
    sun->horizonColor = mood.horizon;
    sun->zenithColor = mood.zenith;
    sun->fogStart = mood.fogStart;
    sun->fogEnd = mood.fogEnd;
    sun->fogMost = mood.fogMost;
    sun->gameObject()->LookAt(sun->gameObject()->position() + mood.sunDirection);
    for (const Ref<PointLight>& lamp : lamps) {
        if (!lamp) continue;
        lamp->color = mood.lamps;
        lamp->intensity = 1.0f;
        lamp->range = mood.lampReach;
        lamp->downward = 1.0f;
        lamp->SetEnabled(mood.HasLamps());
    }
}

}  // namespace zp
