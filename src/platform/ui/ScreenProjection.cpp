/*
 * Converts between world points and screen pixels for a perspective view. The constructor replaces
 * an unusable field of view or screen size before deriving the half-angle tangent and the aspect
 * ratio. WorldToScreenPoint divides by depth using those two, and ViewDirection reverses the
 * mapping for ScreenToWorldPoint and ScreenPointToRay.
 */
#include "platform/ui/ScreenProjection.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace zp {
namespace {
constexpr float kFallbackFov = 60.0f;
constexpr float kMinDepth = 1e-6f;
}  // namespace

ScreenProjection::ScreenProjection(Vector3 position, Quaternion rotation, float fieldOfView, Vector2 screenSize,
                                   float nearClipPlane)
    : position_(position), rotation_(rotation.Normalized()), screenSize_(screenSize), nearClipPlane_(nearClipPlane) {
    // The negated test also catches NaN, which fails both comparisons.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        Log::Error("ScreenProjection: field of view {0} is not within (0, 180) degrees; using {1}", fieldOfView,
                   kFallbackFov);
        fieldOfView = kFallbackFov;
    }
    if (!(screenSize_.x > 0.0f && screenSize_.y > 0.0f)) {
        Log::Error("ScreenProjection: screen size {0}x{1} is empty; using {2}x{3}", screenSize_.x, screenSize_.y,
                   kCanvasSize.x, kCanvasSize.y);
        screenSize_ = kCanvasSize;
    }
    // Half the angle, measured from the view axis: 60 degrees gives about 0.577, so at depth 10
    // the view reaches 5.77 above and below the centre.
    tanHalfFov_ = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    aspect_ = screenSize_.x / screenSize_.y;
}

ScreenProjection::ScreenProjection(const GameObject& camera, float fieldOfView, Vector2 screenSize,
                                   float nearClipPlane)
    : ScreenProjection(camera.position(), camera.rotation(), fieldOfView, screenSize, nearClipPlane) {}

ScreenProjection ScreenProjection::Of(const Camera& camera) {
    return ScreenProjection(*camera.gameObject(), camera.fieldOfView, kCanvasSize, camera.nearClipPlane);
}

Vector3 ScreenProjection::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = rotation_.Inverse() * (world - position_);
    float depth = view.z;
    // On the camera plane the projection is unbounded; keep it finite.
    if (std::fabs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
    const float ndcX = view.x / (depth * tanHalfFov_ * aspect_);
    const float ndcY = view.y / (depth * tanHalfFov_);
    // Maps -1..1 onto the screen, so 0 falls on 960 of 1920. The z returned is the true depth, not
    // the one nudged away from zero.
    return {(ndcX + 1.0f) * 0.5f * screenSize_.x, (ndcY + 1.0f) * 0.5f * screenSize_.y, view.z};
}

Vector3 ScreenProjection::ViewDirection(Vector2 screen) const {
    const float ndcX = screen.x / screenSize_.x * 2.0f - 1.0f;
    const float ndcY = screen.y / screenSize_.y * 2.0f - 1.0f;
    // Left unnormalised with z at 1, so multiplying by a depth gives the point at exactly that
    // depth.
    return {ndcX * tanHalfFov_ * aspect_, ndcY * tanHalfFov_, 1.0f};
}

Vector3 ScreenProjection::ScreenToWorldPoint(Vector3 screen) const {
    return position_ + rotation_ * (ViewDirection({screen.x, screen.y}) * screen.z);
}

ScreenProjection::Ray ScreenProjection::ScreenPointToRay(Vector2 screen) const {
    const Vector3 view = ViewDirection(screen);
    // The origin uses the depth-1 vector, which puts it on the near plane; a unit vector would
    // fall short of it away from the screen centre.
    return {position_ + rotation_ * (view * nearClipPlane_), (rotation_ * view).Normalized()};
}

}  // namespace zp
