#pragma once

#include <cstdint>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// What the aim looks at: the crosshair, the aim sensitivity and the zombies'
// heads on the screen, read either from a state report (the bot, which reads
// the whole report anyway) or straight from the scene (the driver's `aim`,
// a look every other frame in battles of hundreds of zombies). Both give the
// same figures: whole pixels, as the report rounds them.
struct AimView {
    struct Target {
        float x = 0, y = 0;  // the head on the screen
        bool onScreen = false;  // false: no head, or no camera to see it by
        bool alive = false;
        bool invincible = false;
        std::uint32_t life = 0;
    };
    float crossX = 0, crossY = 0;
    float gain = 1.0f;  // the aim sensitivity: crosshair pixels per finger pixel
    std::vector<Target> targets;  // the waves' zombies, then the guide's

    static void FromReport(const OrderedJson& state, AimView& view);
    // False when a result dialog is open: the battle is over.
    static bool FromScene(Scene& scene, AimView& view);
};

}  // namespace zp
