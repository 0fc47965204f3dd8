#pragma once

// The light of an environment: the sun's colour and height, the ambient
// light, the sky and the haze. On each environment's root when the window
// draws it; when the level shows that environment, the sun takes its mood
// (a dusk street, a bright park, a dusty wasteland), and its street lamps
// shine where the mood has lamps (the dusk street) and stay dark elsewhere.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/PointLight.h"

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
    Color lamps = Color::Clear();  // the street lamps' light, times its intensity; none when black
    float lampReach = 0.0f;        // metres
    bool HasLamps() const { return lampReach > 0.0f && (lamps.r > 0.0f || lamps.g > 0.0f || lamps.b > 0.0f); }
};

// 0 the street, 1 the park, 2 the wasteland.
const Mood& MoodOf(int environment);

class EnvironmentMood : public Component {
public:
    int environment = 0;
    std::vector<Ref<PointLight>> lamps;  // the environment's street lamps

protected:
    void OnEnable() override;
};

}  // namespace zp
