#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Run.h"

namespace zp {

// A perspective camera; the first one enabled becomes the run's main camera.
class Camera : public Component {
public:
    static Camera* Main() { return Run::Get().mainCamera(); }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Where the picture is drawn from, relative to the camera's place (a
    // brief shake); aiming, rays and screen positions use the place alone.
    Vector3 shakeOffset;
    // Degrees the picture is tipped up by a short kick (a head-shot kill);
    // aiming, rays and screen positions leave it out as they do the shake.
    float kickPitch = 0.0f;

protected:
    void OnEnable() override {
        if (!Main()) Run::Get().mainCamera(this);
    }
    void OnDisable() override {
        if (Main() == this) Run::Get().mainCamera(nullptr);
    }
};

}  // namespace zp
