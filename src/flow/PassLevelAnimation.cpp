/*
 * Slows the game to half speed, narrows the main camera's field of view frame by frame, waits a
 * moment, then restores normal time and raises overAnimation. With no camera it finishes at once.
 */
#include "flow/PassLevelAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace zp {

void PassLevelAnimation::ShowPassLevelAnimation() {
    scene().time().timeScale = 0.5f;
    Log::Debug("ShowPassLevelAnimation");
    Camera* camera = Camera::Main();
    if (!camera) {
        scene().time().timeScale = 1.0f;
        overAnimation.Raise();
        return;
    }
    zoom_ = camera->StartCoroutine(Zoom());
}

void PassLevelAnimation::Stop() { StopCoroutine(zoom_); }

Routine PassLevelAnimation::Zoom() {
    for (;;) {
        Camera* camera = Camera::Main();
        if (!camera) break;
        camera->fieldOfView -= Time::fixedDeltaTime * speed;
        // Tested after the subtraction: at a physics step of 0.02 s, speed 50 takes off 1 degree a
        // frame.
        if (camera->fieldOfView <= 30.0f) break;
        co_await NextFrame();
    }
    // Game time: two real seconds at half speed.
    co_await WaitSeconds(1.0f);
    scene().time().timeScale = 1.0f;
    overAnimation.Raise();
}

}  // namespace zp
