#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace zp {

class Camera;
class GameObject;

// The perspective projection of a camera onto the screen: the camera looks
// along its object's forward (+z local) with its up (+y local), a vertical
// field of view in degrees, onto a screen in canvas pixels (origin
// bottom-left, y up; 1920×1080 by default). Position and rotation come from
// the camera object's world transform; its scale is not used.
//
//     ScreenProjection view = ScreenProjection::Of(*Camera::Main());
//     Vector3 onScreen = view.WorldToScreenPoint(head->position());
//     ScreenProjection::Ray ray = view.ScreenPointToRay(crosshair);
//
// A value type built per use; it keeps no reference to the camera.
class ScreenProjection {
public:
    struct Ray {
        Vector3 origin;
        Vector3 direction;  // unit length
        Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    // A field of view outside (0, 180) degrees or an empty screen is
    // reported as an error and replaced by 60 degrees / the canvas size.
    // Rays start on the near plane, nearClipPlane along the view.
    ScreenProjection(Vector3 position, Quaternion rotation, float fieldOfView, Vector2 screenSize = kCanvasSize,
                     float nearClipPlane = 0.0f);
    ScreenProjection(const GameObject& camera, float fieldOfView, Vector2 screenSize = kCanvasSize,
                     float nearClipPlane = 0.0f);
    // The camera's object, field of view and near plane, on the canvas.
    static ScreenProjection Of(const Camera& camera);

    // x, y in screen pixels; z the depth along the view (negative behind the
    // camera, where x and y come out mirrored).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and depth z along the view.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screen) const;

    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }
    Vector2 screenSize() const { return screenSize_; }

private:
    // View-space direction with depth 1 through a screen point.
    Vector3 ViewDirection(Vector2 screen) const;

    Vector3 position_;
    Quaternion rotation_;
    Vector2 screenSize_;
    float nearClipPlane_;
    float tanHalfFov_;
    float aspect_;
};

}  // namespace zp
