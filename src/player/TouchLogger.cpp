/*
 * Turns each swipe signal into a debug line giving a world point. Start binds the three signals to
 * LogTouch, which does the conversion and writes the line.
 */
#include "player/TouchLogger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/ScreenProjection.h"

namespace zp {

void TouchLogger::Start() {
    Gestures& gestures = Gestures::For(scene());
    swipeStart_ = gestures.onSwipeStart.Connect([this](const Gesture& g) { LogTouch(g); });
    swipe_ = gestures.onSwipe.Connect([this](const Gesture& g) {
        // This extra line comes before the point of a swipe in progress, which tells it from a
        // start or an end in the log.
        Log::Debug("OnDrag");
        LogTouch(g);
    });
    swipeEnd_ = gestures.onSwipeEnd.Connect([this](const Gesture& g) { LogTouch(g); });
}

// Without a main camera there is nothing to project through, and no point is written.
void TouchLogger::LogTouch(const Gesture& gesture) const {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const ScreenProjection view = ScreenProjection::Of(*camera);
    // The depth of this object in front of the camera.
    const float depth = view.WorldToScreenPoint(gameObject()->position()).z;
    // A touch has only x and y; the depth taken from this object picks one point on the line of
    // sight.
    const Vector3 world = view.ScreenToWorldPoint({gesture.position.x, gesture.position.y, depth});
    Log::Debug("({0:.2f}, {1:.2f}, {2:.2f})", world.x, world.y, world.z);
}

void TouchLogger::Drag() { Log::Debug("Drag"); }

}  // namespace zp
