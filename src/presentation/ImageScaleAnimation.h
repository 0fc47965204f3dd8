#pragma once

#include "presentation/Oscillation.h"

namespace zp {

// Endless breathing: shrinks for `frequency` seconds, then grows as long.
class ImageScaleAnimation : public Oscillation {
protected:
    void Apply(float delta) override;
};

}  // namespace zp
