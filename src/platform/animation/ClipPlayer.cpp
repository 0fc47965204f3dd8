/*
 * Layers three things into one pose: a stored starting pose, the current clip blended over it by
 * an eased weight, and a one-shot overlay on top. Reset comes first, since it gives the poses
 * their bone count. Advance only moves the clocks; sampling happens in Pose, which Play also uses
 * to capture the next starting pose.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>

namespace zp {
namespace {

float Smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

void ClipPlayer::Reset(std::size_t bones) {
    current_ = overlay_ = nullptr;
    time_ = fade_ = fadeLength_ = overlayTime_ = overlayStrength_ = 0;
    from_.Reset(bones);
    sample_.Reset(bones);
    overlayPose_.Reset(bones);
}

void ClipPlayer::Play(const SkeletalClip& clip, float fadeSeconds, float startSeconds) {
    if (current_ == &clip) return;
    // Here from_ is both input and output, which works because BlendPoses reads each turn before
    // overwriting it. The overlay is baked into the result, so it must be dropped afterwards or it
    // would count twice.
    Pose(from_);  // the fade leaves the pose of this moment, whatever it was made of
    overlay_ = nullptr;
    current_ = &clip;
    time_ = startSeconds;
    fade_ = 0;
    fadeLength_ = std::max(fadeSeconds, 0.0f);
}

void ClipPlayer::Overlay(const SkeletalClip& clip, float weight) {
    overlay_ = &clip;
    overlayTime_ = 0;
    overlayStrength_ = std::clamp(weight, 0.0f, 1.0f);
}

void ClipPlayer::Advance(float seconds, float speed) {
    time_ += seconds * speed;
    fade_ += seconds;
    if (overlay_) {
        overlayTime_ += seconds * speed;
        if (overlayTime_ >= overlay_->length) overlay_ = nullptr;
    }
}

float ClipPlayer::fadeWeight() const {
    if (!current_) return 0.0f;
    // A zero fade length shows the clip at once and avoids dividing by zero. A quarter of the way
    // in, the weight is 0.15625.
    return fadeLength_ > 0 ? Smooth(fade_ / fadeLength_) : 1.0f;
}

float ClipPlayer::overlayWeight() const { return overlay_ ? overlayStrength_ : 0.0f; }

void ClipPlayer::Pose(SkeletonPose& out) {
    if (out.turns.size() != from_.turns.size()) out.Reset(from_.turns.size());
    if (!current_) {
        out = from_;
    } else {
        current_->Sample(time_, sample_);
        BlendPoses(from_, sample_, fadeWeight(), out);
    }
    if (!overlay_) return;
    // An overlay's turns add to the base's: it keys turns away from the rest pose.
    overlay_->Sample(overlayTime_, overlayPose_);
    for (std::size_t i = 0; i < out.turns.size(); ++i) {
        out.turns[i] = out.turns[i] * BlendTurn(Quaternion::Identity(), overlayPose_.turns[i], overlayStrength_);
    }
    out.bodyOffset += overlayPose_.bodyOffset * overlayStrength_;
}

}  // namespace zp
