#include "presentation/WeaponMotion.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

// The kicks of the game's kinds of weapon, and one that rises only.
const KickShape kKicks[] = {
    {0.09f, 0.03f, 14.0f, 0.3f},
    {0.035f, 0.01f, 3.5f, 0.12f},
    {0.02f, 0.004f, 1.0f, 0.06f},
    {0.0f, 0.02f, 0.0f, 0.2f},
};

TEST(WeaponMotion, AShotKicksBackAndUpAndSettlesSmoothlyWithinItsTime) {
    for (const KickShape& shape : kKicks) {
        const HeldPose fired = Kick(shape, 0.0f);
        EXPECT_FLOAT_EQ(fired.offset.z, -shape.back);
        EXPECT_FLOAT_EQ(fired.offset.y, shape.up);
        EXPECT_FLOAT_EQ(fired.pitchUp, shape.pitchUp);
        // Ever less of it, a little less each frame (no jump back), then nothing at all.
        float last = KickLeft(0.0f, shape.seconds);
        for (float t = 0.01f; t < shape.seconds; t += 0.01f) {
            const float left = KickLeft(t, shape.seconds);
            EXPECT_LT(left, last) << "t " << t;
            EXPECT_LT(last - left, 0.35f) << "t " << t;
            last = left;
        }
        EXPECT_TRUE(Kick(shape, shape.seconds).AtRest());
        EXPECT_TRUE(Kick(shape, shape.seconds + 100.0f).AtRest());
        EXPECT_EQ(Kick(shape, shape.seconds).Turn(), Quaternion::Identity());
    }
}

TEST(WeaponMotion, TheDipGoesDownWhileDryAndComesBackAsFast) {
    constexpr float kSeconds = 0.25f, kFrame = 0.02f;
    float dip = 0;
    for (int i = 0; i < 50; ++i) dip = DipToward(dip, false, kFrame, kSeconds);
    EXPECT_EQ(dip, 0.0f);  // a full bar never dips
    EXPECT_TRUE(Dipped(dip).AtRest());

    int frames = 0;
    while (dip < 1.0f && frames < 100) dip = DipToward(dip, true, kFrame, kSeconds), ++frames;
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, kSeconds, kFrame * 1.5f);
    const HeldPose low = Dipped(dip);
    EXPECT_LT(low.offset.y, -0.03f);  // lowered
    EXPECT_LT(low.pitchUp, 0.0f);     // muzzle down
    EXPECT_GT(low.roll, 10.0f);       // on its side
    for (int i = 0; i < 20; ++i) dip = DipToward(dip, true, kFrame, kSeconds);
    EXPECT_EQ(dip, 1.0f);  // it stays down while dry, no further

    frames = 0;
    while (dip > 0.0f && frames < 100) dip = DipToward(dip, false, kFrame, kSeconds), ++frames;
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, kSeconds, kFrame * 1.5f);
    EXPECT_TRUE(Dipped(dip).AtRest());
}

TEST(WeaponMotion, TakenInHandItComesUpFromBelowAndStopsInPlace) {
    constexpr float kSeconds = 0.3f;
    const HeldPose first = Raising(0.0f, kSeconds);
    EXPECT_LT(first.offset.y, -0.2f);
    EXPECT_LT(first.pitchUp, -20.0f);
    float last = first.offset.y;
    for (float t = 0.02f; t < kSeconds; t += 0.02f) {
        const HeldPose pose = Raising(t, kSeconds);
        EXPECT_GT(pose.offset.y, last) << "t " << t;
        last = pose.offset.y;
    }
    EXPECT_TRUE(Raising(kSeconds, kSeconds).AtRest());
    EXPECT_TRUE(Raising(5.0f, kSeconds).AtRest());
    EXPECT_TRUE(Raising(0.0f, 0.0f).AtRest());  // no rise: in place at once
}

}  // namespace
}  // namespace zp
