#pragma once

// The bodies zombie copies wear, made once and shared: for each model a few
// variants (a copy wears the variant of its number), each a skinned body in
// two details and the coarser one that casts its shade, with the skeleton
// it was built on.

#include <memory>

#include "platform/animation/Skeleton.h"
#include "platform/render/SkinnedMesh.h"

namespace zp {

inline constexpr int kBodyVariants = 4;

struct ZombieBodyArt {
    std::shared_ptr<const SkinnedBody> body;
    Skeleton skeleton;
    float height = 1.0f;  // the look's height factor
};

// Made on first use (in the window only); lives for the program.
const ZombieBodyArt& ZombieBodyFor(int model, int variant);

}  // namespace zp
