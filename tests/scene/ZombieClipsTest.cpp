#include "scene/ZombieClips.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Skeleton.h"
#include "scene/ZombieMotion.h"
#include "scene/ZombieSkeleton.h"

namespace zp {
namespace {

float Angle(Quaternion a, Quaternion b) {
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * 180.0f / kPi;
}

// The largest turn of any bone, or of the body, from one pose to the next.
float LargestChange(const SkeletonPose& a, const SkeletonPose& b) {
    float most = Angle(a.bodyTurn, b.bodyTurn);
    for (std::size_t i = 0; i < a.turns.size(); ++i) most = std::max(most, Angle(a.turns[i], b.turns[i]));
    return most;
}

std::vector<ZombieClip> AllClips() {
    std::vector<ZombieClip> all;
    for (int i = 0; i < kZombieClipCount; ++i) all.push_back(static_cast<ZombieClip>(i));
    return all;
}

// No clip jumps: sampled every 1/120 s, nothing turns faster than a swing
// of the fastest clip would (the head-shot's snap, about 1,000°/s), and a
// looping clip runs on from its end into its start.
TEST(ZombieClipsTest, EveryClipMovesWithoutJumps) {
    constexpr float kStep = 1.0f / 120.0f;
    constexpr float kMostPerStep = 12.0f;  // degrees
    SkeletonPose last, now;
    last.Reset(kZombieBones);
    now.Reset(kZombieBones);
    for (ZombieClip id : AllClips()) {
        const SkeletalClip& clip = ZombieClipOf(id);
        SCOPED_TRACE(clip.name);
        clip.Sample(0, last);
        for (float t = kStep; t <= clip.length * 2.0f; t += kStep) {
            clip.Sample(t, now);
            ASSERT_LT(LargestChange(last, now), kMostPerStep) << "at " << t << " s";
            ASSERT_LT(Vector3::Distance(last.bodyOffset, now.bodyOffset), 0.05f) << "at " << t << " s";
            std::swap(last, now);
        }
    }
}

TEST(ZombieClipsTest, NamesAreDistinctAndLengthsSensible) {
    std::set<std::string> names;
    for (ZombieClip id : AllClips()) {
        const SkeletalClip& clip = ZombieClipOf(id);
        EXPECT_TRUE(names.insert(clip.name).second) << clip.name;
        EXPECT_GT(clip.length, 0.2f);
        EXPECT_LE(clip.length, 2.0f);
        for (const ClipChannel& channel : clip.turns) {
            EXPECT_GE(channel.bone, 0);
            EXPECT_LT(channel.bone, kZombieBones);
        }
    }
}

// Flinches are laid over any clip: they must start and end at rest.
TEST(ZombieClipsTest, FlinchesStartAndEndAtRest) {
    SkeletonPose pose, rest;
    pose.Reset(kZombieBones);
    rest.Reset(kZombieBones);
    for (ZombieClip id : {ZombieClip::FlinchHead, ZombieClip::FlinchBody}) {
        const SkeletalClip& clip = ZombieClipOf(id);
        EXPECT_FALSE(clip.loop);
        for (float t : {0.0f, clip.length}) {
            clip.Sample(t, pose);
            EXPECT_LT(LargestChange(pose, rest), 1e-3f) << clip.name << " at " << t;
        }
    }
}

// Every fall ends with the body on the ground: the head down near the road.
TEST(ZombieClipsTest, DeathFallsEndLyingOnTheGround) {
    const Skeleton skeleton = ZombieSkeleton();
    SkeletonPose pose;
    pose.Reset(skeleton.size());
    std::vector<BoneTransform> t;
    for (ZombieClip id : {ZombieClip::DeathForward, ZombieClip::DeathBackward, ZombieClip::DeathSpin,
                          ZombieClip::DeathHeadShot}) {
        const SkeletalClip& clip = ZombieClipOf(id);
        EXPECT_TRUE(IsDeath(id));
        EXPECT_FALSE(clip.loop);
        clip.Sample(clip.length, pose);
        SkinningTransforms(skeleton, pose, t);
        const Vector3 head = t[kHead].Apply(skeleton.bones[kHead].joint);
        const Vector3 hips = t[kHips].Apply(skeleton.bones[kHips].joint);
        EXPECT_LT(head.y, 0.45f) << clip.name;
        EXPECT_GT(head.y, -0.05f) << clip.name;
        EXPECT_LT(hips.y, 0.45f) << clip.name;
    }
}

// The falls differ from each other where the body ends up.
TEST(ZombieClipsTest, DeathFallsLandDifferently) {
    const Skeleton skeleton = ZombieSkeleton();
    SkeletonPose pose;
    pose.Reset(skeleton.size());
    std::vector<BoneTransform> t;
    std::vector<Vector3> heads;
    for (ZombieClip id : {ZombieClip::DeathForward, ZombieClip::DeathBackward, ZombieClip::DeathSpin,
                          ZombieClip::DeathHeadShot}) {
        ZombieClipOf(id).Sample(ZombieClipOf(id).length, pose);
        SkinningTransforms(skeleton, pose, t);
        heads.push_back(t[kHead].Apply(skeleton.bones[kHead].joint));
    }
    EXPECT_GT(heads[0].z, 1.0f);   // forward: on its face in front
    EXPECT_LT(heads[1].z, -1.0f);  // backward: behind
    EXPECT_GT(std::fabs(heads[2].x), 0.8f);  // spun down onto its side
    for (std::size_t i = 0; i < heads.size(); ++i) {
        for (std::size_t j = i + 1; j < heads.size(); ++j) EXPECT_GT(Vector3::Distance(heads[i], heads[j]), 0.4f);
    }
}

}  // namespace
}  // namespace zp
