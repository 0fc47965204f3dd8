#pragma once

// Plays a skeleton's clips one after another with cross-fades, and lays a
// short one-shot clip (a flinch) over whatever plays. A new clip fades in
// from the pose of the moment it was asked for, so no change of clip ever
// jumps, however often it changes. Owns no clips: they outlive the player.

#include <cstddef>

#include "platform/animation/SkeletalClip.h"
#include "platform/animation/Skeleton.h"

namespace zp {

class ClipPlayer {
public:
    // Sizes the poses for `bones` bones: nothing playing, the rest pose.
    void Reset(std::size_t bones);

    // Fades `clip` in over `fadeSeconds`, starting at `startSeconds` into it.
    // Asking for the clip that plays already changes nothing.
    void Play(const SkeletalClip& clip, float fadeSeconds, float startSeconds = 0.0f);
    // Lays `clip` over the base by `weight`; it ends at its own end. A new
    // overlay replaces the one playing.
    void Overlay(const SkeletalClip& clip, float weight = 1.0f);
    // Moves the clips on by `seconds` × `speed` (0 holds the pose: frozen)
    // and the fade by `seconds`.
    void Advance(float seconds, float speed = 1.0f);

    // The pose of this moment into `out` (sized once, then reused).
    void Pose(SkeletonPose& out);

    const SkeletalClip* current() const { return current_; }
    float time() const { return time_; }
    // How much of the new clip shows, 0..1; the rest is the pose it left.
    float fadeWeight() const;
    // The overlay's weight now (0 when none plays).
    float overlayWeight() const;

private:
    const SkeletalClip* current_ = nullptr;
    float time_ = 0;
    float fade_ = 0, fadeLength_ = 0;
    SkeletonPose from_;  // the pose the fade starts from
    const SkeletalClip* overlay_ = nullptr;
    float overlayTime_ = 0, overlayStrength_ = 0;
    SkeletonPose sample_, overlayPose_;
};

}  // namespace zp
