#pragma once

// No two zombies stand alike: a slightly different size, a stoop forward and
// a lean to one side of the model it sits on. The look is numbered by the
// copies in play, given when a copy first comes into play (its Awake), not
// when it is built: a pool may build copies ahead at a battle's start, and
// the zombie that comes out then looks, and throws from its raised hand, as
// the copy made at its first use would. Only the model changes, never the
// hit zones, and the game's random numbers are not drawn.

#include <cstdint>

#include "platform/core/Component.h"

namespace zp {

class CopyVariety : public Component {
public:
    // The look of the n-th copy in play (from 1), put on `model`.
    static void Apply(GameObject& model, std::uint32_t n);

protected:
    void Awake() override;
};

}  // namespace zp
