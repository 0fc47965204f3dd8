#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/ui/PointerEvents.h"

namespace zp {

// The guides' dimming overlay as a press sees it: the overlay takes every
// press except those inside its clear circle, which reach the button the
// circle shows. The circle is the one its material draws ("_Center", in
// canvas pixels, and "_Slider", the diameter).
class GuideMask : public Component, public ICanvasRaycastFilter {
public:
    std::shared_ptr<Material> material;

    bool IsRaycastLocationValid(Vector2 screen) const override;
    // Whether `screen` lies inside the clear circle.
    bool InHole(Vector2 screen) const;
};

// The two properties of a guide overlay's material, shared by the guides.
Vector4 GuideCenter(const std::shared_ptr<Material>& material);
void GuideCenter(const std::shared_ptr<Material>& material, Vector4 value);
float GuideDiameter(const std::shared_ptr<Material>& material);
void GuideDiameter(const std::shared_ptr<Material>& material, float value);

}  // namespace zp
