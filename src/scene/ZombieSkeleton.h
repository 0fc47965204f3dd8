#pragma once

// The skeleton every zombie body is built on and moves by, sized by the
// copy's height and build. Model space: y up, the body faces +z, its left
// side (ArmL, LegL) at −x; the rest pose stands with the arms hanging.

#include "platform/animation/Skeleton.h"

namespace zp {

// The bones, in the order they are added (parents first).
enum ZombieBone : int {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kUpperArmL,
    kForearmL,
    kHandL,
    kUpperArmR,
    kForearmR,
    kHandR,
    kThighL,
    kShinL,
    kFootL,
    kThighR,
    kShinR,
    kFootR,
    kZombieBones
};

// `height` scales every joint's height, `build` the widths (1, 1: the
// average body, 1.9 m from the soles to the crown).
Skeleton ZombieSkeleton(float height = 1.0f, float build = 1.0f);

}  // namespace zp
