#include "presentation/Shake.h"

#include <string>

#include "data/GameSettings.h"
#include "host/AndroidControl.h"
#include "platform/core/Scene.h"

namespace zp {
namespace {

// The last request sent: its scene and the moment on that scene's clock.
const Scene* gLastScene = nullptr;
double gLastAt = 0.0;

}  // namespace

void Shake::ShakeDuration(int milliseconds) {
    // Vibration off: the host hears nothing of it.
    if (!Settings::Current().vibration) return;
    const Scene* scene = Scene::CurrentOrNull();
    const double now = scene ? scene->time().unscaledTime : 0.0;
    if (scene && scene == gLastScene && now >= gLastAt && now - gLastAt < kMinInterval) return;
    gLastScene = scene;
    gLastAt = now;
    AndroidControl::Instance().CallAndroidFunc("Shake", std::to_string(milliseconds), nullptr);
}

void Shake::ResetForNewRun() {
    gLastScene = nullptr;
    gLastAt = 0.0;
}

}  // namespace zp
