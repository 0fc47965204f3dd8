#pragma once

// A zombie's body as one skinned mesh over ZombieSkeleton: a torso that runs
// on into the neck and head, arms with hands, legs with feet, dressed by
// vertex colour (a shirt with its sleeves and hem, trousers or shorts, shoes
// or bare feet, hair) with tears that show the skin, wounds, and what its
// kind wears (a helmet, a hood, horns, a crown, a backpack, a tank).

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/SkinnedMesh.h"

namespace zp {

struct BodyLook {
    enum class Sleeves { None, Short, Long };
    enum class Legs { Shorts, Long };
    enum class Headwear { None, Hair, Helmet, Hood, Horns, Crown };
    enum class Back { None, Backpack, Tank };

    float height = 1.0f;  // 1: 1.9 m
    float build = 1.0f;   // widths
    float belly = 0.0f;   // 0..1
    Color skin{0.45f, 0.62f, 0.38f};
    Color shirt{0.35f, 0.30f, 0.55f};
    Color pants{0.25f, 0.22f, 0.20f};
    Color shoes{0.15f, 0.12f, 0.10f};
    Color extra{0.30f, 0.30f, 0.30f};  // what the head and back wear
    Sleeves sleeves = Sleeves::Short;
    Legs legs = Legs::Long;
    float hem = 0.0f;     // how far the shirt reaches below the waist, metres (a coat: 0.4)
    float tear = 0.3f;    // 0..1: ragged edges and holes in the clothes
    bool bareFeet = false;
    int wounds = 1;       // 0..4
    Headwear headwear = Headwear::Hair;
    Back back = Back::None;
    std::uint32_t seed = 1;  // the tears' and wounds' places
};

// Vertices per ring: a near body's detail, and fewer for far ones (at 6 or
// fewer, every other ring is left out too), and fewest for the shade a body
// casts in the sun's shadow map (at 4, three rings of four are left out).
inline constexpr int kBodyDetail = 12;
inline constexpr int kFarBodyDetail = 5;
inline constexpr int kShadowBodyDetail = 4;

SkinnedMesh BuildZombieBody(const BodyLook& look, int around = kBodyDetail);

}  // namespace zp
