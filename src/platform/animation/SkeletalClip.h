#pragma once

// A motion of a skeleton made by code: for some bones, Euler turns (degrees)
// keyed over the clip's time; for the whole body, a turn about the feet and
// a move. Keys are eased through smoothly (Catmull-Rom through the keys;
// around the end and back to the start in a looping clip, holding still at
// the ends of one that plays once), so a pose changes with no jump.

#include <string>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/core/Math.h"

namespace zp {

struct ClipKey {
    float time = 0;  // 0..1 of the clip's length, rising
    Vector3 value;   // degrees for turns, metres for the body's move
};

struct ClipChannel {
    int bone = 0;
    std::vector<ClipKey> keys;
};

struct SkeletalClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<ClipChannel> turns;
    std::vector<ClipKey> bodyTurn;    // about the feet
    std::vector<ClipKey> bodyOffset;

    // Bones without a channel keep the rest turn. Looping clips wrap the
    // time; the others hold their last pose past the end.
    void Sample(float seconds, SkeletonPose& pose) const;
    // Adds keys to a bone's channel (made on first use): the builders'
    // shorthand.
    SkeletalClip& Turn(int bone, std::vector<ClipKey> keys);
};

// The eased value of `keys` at `t` (0..1), wrapping when `loop`.
Vector3 SampleKeys(const std::vector<ClipKey>& keys, float t, bool loop);

}  // namespace zp
