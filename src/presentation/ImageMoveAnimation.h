#pragma once

#include "presentation/Oscillation.h"

namespace zp {

// Endless bobbing: down for `frequency` seconds, then up as long, and so on.
class ImageMoveAnimation : public Oscillation {
protected:
    void Apply(float delta) override;
};

}  // namespace zp
