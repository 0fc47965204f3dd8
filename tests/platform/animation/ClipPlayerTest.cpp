/*
 * Plays clips on a two-bone player and reads the result as the angle of bone 0 from its rest pose.
 * Play chooses the base clip and its fade, Advance moves the clocks, and Pose mixes base, fade and
 * overlay into the pose that is measured. Most clips hold one fixed angle, so a change in the
 * reading comes from the mixing and not from the clip's own motion.
 */
#include "platform/animation/ClipPlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/SkeletalClip.h"

namespace zp {
namespace {

// 48 of these steps make up the 0.4 s fade used below.
constexpr float kStep = 1.0f / 120.0f;

// The angle between two turns, degrees.
float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot just above 1, where acos gives NaN, hence the min. The result has
    // no sign: a turn of -40 degrees reads as 40.
    return 2.0f * std::acos(std::min(dot, 1.0f)) * 180.0f / kPi;
}

// Makes a clip with a single key on bone 0, which therefore keeps the same angle about x at any
// time.
SkeletalClip Hold(const char* name, float degrees, float length = 1.0f, bool loop = true) {
    SkeletalClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.Turn(0, {{0.0f, {degrees, 0, 0}}});
    return clip;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() { player.Reset(2); }
    float Bone0() {
        player.Pose(pose);
        return Angle(pose.turns[0], Quaternion::Identity());
    }
    ClipPlayer player;
    SkeletonPose pose;
    const SkeletalClip up = Hold("Up", 40);
    const SkeletalClip down = Hold("Down", -40);
};

TEST_F(ClipPlayerTest, FadeWeightRisesSmoothlyFromZeroToOneOverTheFade) {
    player.Play(up, 0.4f);
    EXPECT_FLOAT_EQ(player.fadeWeight(), 0.0f);
    float last = 0;
    for (int i = 0; i < 48; ++i) {
        player.Advance(kStep);
        EXPECT_GE(player.fadeWeight(), last);
        last = player.fadeWeight();
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    // Half way through the fade the pose is half way too (the ease is symmetric).
    player.Reset(2);
    player.Play(up, 0.4f);
    player.Advance(0.2f);
    EXPECT_NEAR(player.fadeWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(Bone0(), 20.0f, 0.1f);
}

// A new fade has to start from the pose on show, even when that pose is itself a mix. Starting
// from the interrupted clip instead would make the angle jump at the second change.
TEST_F(ClipPlayerTest, AChangeOfClipNeverJumpsEvenInTheMiddleOfAFade) {
    player.Play(up, 0.0f);
    player.Advance(0.5f);
    EXPECT_NEAR(Bone0(), 40.0f, 0.01f);
    player.Play(down, 0.3f);
    EXPECT_NEAR(Bone0(), 40.0f, 0.01f);  // the moment of the change shows the old pose
    player.Advance(0.1f);
    const float before = Bone0();
    player.Play(up, 0.3f);  // back again before the fade ends
    EXPECT_NEAR(Bone0(), before, 0.01f);
    player.Advance(0.3f);
    EXPECT_NEAR(Bone0(), 40.0f, 0.01f);
}

TEST_F(ClipPlayerTest, AskingForTheClipThatPlaysRestartsNothing) {
    player.Play(up, 0.2f);
    player.Advance(0.3f);
    player.Play(up, 0.2f);
    // A restart would put the time back to 0 and the weight with it.
    EXPECT_FLOAT_EQ(player.time(), 0.3f);
    EXPECT_FLOAT_EQ(player.fadeWeight(), 1.0f);
}

TEST_F(ClipPlayerTest, SpeedZeroHoldsTheClipWhileTheFadeGoesOn) {
    SkeletalClip swing = Hold("Swing", 0);
    // Key times are fractions of the clip, here 1 s long, so at 0.25 s the bone is still on its
    // way to 60 degrees and any movement of the clock would show.
    swing.turns[0].keys = {{0.0f, {0, 0, 0}}, {0.5f, {60, 0, 0}}};
    player.Play(swing, 0.2f);
    player.Advance(0.25f, 1.0f);
    const float held = Bone0();
    // The second argument scales the clip's clock: a whole second passes and the clip stays at
    // 0.25 s.
    player.Advance(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(player.time(), 0.25f);
    EXPECT_NEAR(Bone0(), held, 1e-3f);
}

// An overlay adds its turn to the base and goes away at its own end.
TEST_F(ClipPlayerTest, OverlayAddsToTheBaseAndEndsByItself) {
    player.Play(up, 0.0f);
    SkeletalClip flinch = Hold("Flinch", 0, 0.4f, false);
    flinch.turns[0].keys = {{0.0f, {0, 0, 0}}, {0.5f, {20, 0, 0}}, {1.0f, {0, 0, 0}}};
    player.Overlay(flinch);
    player.Advance(0.2f);
    // The middle key lies at half of 0.4 s, so at 0.2 s the flinch is at its 20 degrees, on top of
    // the base's 40.
    EXPECT_NEAR(Bone0(), 60.0f, 0.05f);
    EXPECT_FLOAT_EQ(player.overlayWeight(), 1.0f);
    // 0.45 s in all, past the overlay's 0.4 s, so the base is left alone.
    player.Advance(0.25f);
    EXPECT_FLOAT_EQ(player.overlayWeight(), 0.0f);
    EXPECT_NEAR(Bone0(), 40.0f, 0.01f);
}

}  // namespace
}  // namespace zp
