/*
 * Blocks presses on a guide's overlay except inside its clear circle, read from the material's own
 * properties so the two agree.
 */
#include "tutorial/GuideMask.h"

#include <cmath>

namespace zp {

// The edge counts as inside: with diameter 83, a press 41.5 from the centre passes. Without a
// material there is no hole.
bool GuideMask::InHole(Vector2 screen) const {
    if (!material) return false;
    const Vector4 centre = GuideCenter(material);
    const float radius = GuideDiameter(material) / 2.0f;
    return std::hypot(screen.x - centre.x, screen.y - centre.y) <= radius;
}

bool GuideMask::IsRaycastLocationValid(Vector2 screen) const { return !InHole(screen); }

Vector4 GuideCenter(const std::shared_ptr<Material>& material) {
    return material ? material->GetVector("_Center") : Vector4{};
}

void GuideCenter(const std::shared_ptr<Material>& material, Vector4 value) {
    if (material) material->SetVector("_Center", value);
}

float GuideDiameter(const std::shared_ptr<Material>& material) {
    return material ? material->GetFloat("_Slider") : 0.0f;
}

void GuideDiameter(const std::shared_ptr<Material>& material, float value) {
    if (material) material->SetFloat("_Slider", value);
}

}  // namespace zp
