#pragma once

// The clips of what befalls a zombie (flinches, a knock-back, deaths, the
// frozen, swamp and black-hole states), and the shorthand both clip files
// write keys with. Used by ZombieClips, which hands them out.

#include "platform/animation/SkeletalClip.h"

namespace zp::clips {

// Angles, degrees, in each bone's parent frame: +x tips a spine, neck or
// head forward; −x swings a hanging arm or leg forward; +x bends a knee
// back, −x an elbow forward; −z spreads the left arm, +z the right. A body
// turn of +x falls forward about the feet.
inline ClipKey K(float t, float x, float y = 0, float z = 0) { return {t, {x, y, z}}; }

inline SkeletalClip Clip(const char* name, float length, bool loop) {
    SkeletalClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

SkeletalClip FlinchHead();
SkeletalClip FlinchBody();
SkeletalClip KnockBack();
SkeletalClip DeathForward();
SkeletalClip DeathBackward();
SkeletalClip DeathSpin();
SkeletalClip DeathHeadShot();
SkeletalClip Frozen();
SkeletalClip Swamp();
SkeletalClip BlackHole();

}  // namespace zp::clips
