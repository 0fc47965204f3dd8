/*
 * Checks how clip keys are turned into values, first through SampleKeys on a bare list of keys and
 * then through SkeletalClip::Sample, which fills a whole pose. Key times are fractions of the
 * clip, while Sample takes seconds and divides by the length. The tests turn mostly on what
 * happens outside the keys: a loop eases round to the first key, and a clip played once holds its
 * end values.
 */
#include "platform/animation/SkeletalClip.h"

#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

// Unevenly spaced and with nothing after 0.8, so the stretch up to 1 tells looping and single play
// apart.
const std::vector<ClipKey> kKeys = {{0.0f, {0, 0, 0}}, {0.25f, {30, 0, 0}}, {0.6f, {-10, 5, 0}}, {0.8f, {10, 0, 0}}};

TEST(SkeletalClipTest, PassesThroughEveryKey) {
    for (bool loop : {false, true}) {
        for (const ClipKey& key : kKeys) {
            const Vector3 v = SampleKeys(kKeys, key.time, loop);
            EXPECT_NEAR(v.x, key.value.x, 1e-4f) << key.time << (loop ? " looping" : " once");
            EXPECT_NEAR(v.y, key.value.y, 1e-4f);
        }
    }
}

TEST(SkeletalClipTest, LoopRunsRoundTheEndBackToTheStartWithNoJump) {
    const Vector3 end = SampleKeys(kKeys, 0.9999f, true), start = SampleKeys(kKeys, 0.0f, true);
    EXPECT_NEAR(end.x, start.x, 0.05f);
    // Between the last key and the end it eases from the last key towards the first.
    const Vector3 between = SampleKeys(kKeys, 0.9f, true);
    EXPECT_LT(between.x, 10.0f);
    EXPECT_GT(between.x, 0.0f);
    // Times past the end wrap.
    EXPECT_NEAR(SampleKeys(kKeys, 1.25f, true).x, 30.0f, 1e-4f);
}

TEST(SkeletalClipTest, OncePlayedHoldsItsEnds) {
    EXPECT_NEAR(SampleKeys(kKeys, 0.95f, false).x, 10.0f, 1e-5f);
    // Without a loop a time past the end isn't wrapped; it stays on the last key.
    EXPECT_NEAR(SampleKeys(kKeys, 3.0f, false).x, 10.0f, 1e-5f);
    // The first key is later than 0, so the time before it has to take that key's value.
    const std::vector<ClipKey> late = {{0.2f, {5, 0, 0}}, {0.6f, {9, 0, 0}}};
    EXPECT_NEAR(SampleKeys(late, 0.0f, false).x, 5.0f, 1e-5f);
}

TEST(SkeletalClipTest, SampleFillsChannelsAndLeavesTheRestAtRest) {
    SkeletalClip clip;
    clip.length = 2.0f;
    clip.Turn(1, {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}});
    clip.bodyOffset = {{0.0f, {0, 0, 0}}, {1.0f, {0, -0.5f, 0}}};
    SkeletonPose pose;
    pose.Reset(3);
    pose.turns[2] = Quaternion::AngleAxis(45, Vector3::Up());  // left over from before
    // 2 s of a 2 s clip is fraction 1, the last key of both channels.
    clip.Sample(2.0f, pose);
    EXPECT_EQ(pose.turns[0], Quaternion::Identity());
    // No channel drives bone 2, so Sample must clear the old turn; a pose reused from frame to
    // frame would otherwise keep it.
    EXPECT_EQ(pose.turns[2], Quaternion::Identity());
    const Vector3 down = pose.turns[1] * Vector3::Up();
    // 90 degrees about x brings up round to forward.
    EXPECT_NEAR(down.z, 1.0f, 1e-4f);
    EXPECT_NEAR(pose.bodyOffset.y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace zp
