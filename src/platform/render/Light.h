#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace zp {

// The battlefield's sun: a directional light shining along its object's
// forward axis. The first one enabled is the main light, and the renderer
// takes the scene's ambient colour from it.
class Light : public Component {
public:
    static Light* main;

    Color color = Color::White();
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.35f, 0.4f, 1.0f};
    bool castShadows = true;
    // The sky and the haze far down the road: the horizon's colour (which
    // the haze takes), the zenith's, and how far the haze starts, where it
    // is thickest and how thick (0 to 1).
    Color horizonColor{0.70f, 0.69f, 0.64f, 1.0f};
    Color zenithColor{0.30f, 0.40f, 0.55f, 1.0f};
    float fogStart = 22.0f;
    float fogEnd = 120.0f;
    float fogMost = 0.72f;

    // Where the light travels, in world space (unit length).
    Vector3 direction() const { return gameObject()->forward().Normalized(); }

protected:
    void OnEnable() override {
        if (!main) main = this;
    }
    void OnDisable() override {
        if (main == this) main = nullptr;
    }
};

inline Light* Light::main = nullptr;

}  // namespace zp
