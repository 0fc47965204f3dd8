#pragma once

// A light that shines from its object in every direction, fading to nothing
// at `range` metres: a street lamp, the flash of a shot. While it runs it is
// in the scene's RenderList; the window lights its shapes with the few
// nearest the view (SceneCollector) on high graphics.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class PointLight : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 8.0f;
    // 0 shines all round; 1 shines only downwards, as a street lamp under
    // its shade does (its light fading out towards the horizontal).
    float downward = 0.0f;

    // Whether it sheds any light at all.
    bool Shines() const { return intensity > 0.0f && range > 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;
    std::int32_t renderSlot_ = -1;  // place in the scene's RenderList while running
};

}  // namespace zp
