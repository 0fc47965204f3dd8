#pragma once

#include "platform/core/Component.h"

namespace zp {

// A perspective camera; the first one enabled becomes the main camera.
class Camera : public Component {
public:
    static Camera* main;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

protected:
    void OnEnable() override {
        if (!main) main = this;
    }
    void OnDisable() override {
        if (main == this) main = nullptr;
    }
};

inline Camera* Camera::main = nullptr;

}  // namespace zp
