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
