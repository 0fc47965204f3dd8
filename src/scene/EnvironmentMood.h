#pragma once

// The light of an environment: the sun's colour and height, the ambient
// light, the sky and the haze. On each environment's root when the window
// draws it; when the level shows that environment, the sun takes its mood
// (a dusk street, a bright park, a dusty wasteland).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

struct Mood {
    Color sun;
    float intensity = 1.0f;
    Vector3 sunDirection;  // where its light travels
    Color ambient;
    Color horizon;
    Color zenith;
    float fogStart = 22.0f;
    float fogEnd = 120.0f;
    float fogMost = 0.72f;
};

// 0 the street, 1 the park, 2 the wasteland.
const Mood& MoodOf(int environment);

class EnvironmentMood : public Component {
public:
    int environment = 0;

protected:
    void OnEnable() override;
};

}  // namespace zp
