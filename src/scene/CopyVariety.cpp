/*
 * Hashes a copy's number into a size and a tilt, so the same number gives the same look again.
 */
#include "scene/CopyVariety.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace zp {

void CopyVariety::Apply(GameObject& model, std::uint32_t n) {
    std::uint32_t x = n * 0x9E3779B9u;
    auto next = [&x] {
        x ^= x >> 15;
        x *= 0x2C1B3C6Du;
        x ^= x >> 12;
        return static_cast<float>(x & 0xFFFFu) / 65535.0f;  // 0 to 1
    };
    // Size runs from 0.94 to 1.06, stoop from 2 to 11 degrees and lean 5 either way. Reordering
    // these draws would change every look.
    const float scale = 0.94f + 0.12f * next();
    const float stoop = 2.0f + 9.0f * next();
    const float lean = -5.0f + 10.0f * next();
    model.localScale(Vector3::One() * scale);
    model.localRotation(Quaternion::Euler({stoop, 0.0f, lean}));
}

void CopyVariety::Awake() {
    static std::uint32_t copies = 0;
    Apply(*gameObject(), ++copies);
}

}  // namespace zp
