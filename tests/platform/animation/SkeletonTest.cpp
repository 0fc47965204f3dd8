/*
 * Checks how a pose becomes one transform per bone. Bones are added with a parent index and a
 * joint position, SkinningTransforms carries each parent's turn down to its children, and Apply
 * takes a point of the rest pose to its posed place. The three-bone arm has simple heights, so the
 * expected points can be worked out by hand. Blending of turns and the matrix form of a transform
 * are checked separately.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An arm: a shoulder at the origin's height 1.5, an elbow below it, a hand below that.
Skeleton Arm() {
    Skeleton s;
    // The parent is given by index, -1 for none, and a parent is added before its children.
    // Positions are measured from the model's origin and not from the parent: the elbow at 1.2
    // hangs 0.3 below the shoulder.
    s.Add("Shoulder", -1, {0, 1.5f, 0});
    s.Add("Elbow", 0, {0, 1.2f, 0});
    s.Add("Hand", 1, {0, 0.9f, 0});
    return s;
}

TEST(SkeletonTest, FindsBonesByName) {
    const Skeleton arm = Arm();
    EXPECT_EQ(arm.Find("Elbow"), 1);
    EXPECT_EQ(arm.Find("Knee"), -1);
}

TEST(SkeletonTest, RestPoseLeavesEveryPointWhereItIs) {
    const Skeleton arm = Arm();
    SkeletonPose pose;
    pose.Reset(arm.size());
    std::vector<BoneTransform> transforms;
    SkinningTransforms(arm, pose, transforms);
    ASSERT_EQ(transforms.size(), 3u);
    // The point is arbitrary. Transforms act on rest positions, so with no turns each of them must
    // give back what it got.
    for (const BoneTransform& t : transforms) ExpectNear(t.Apply({0.3f, 1.0f, -0.2f}), {0.3f, 1.0f, -0.2f});
}

// Raising the shoulder forward by 90° carries the elbow and hand with it,
// turning about the shoulder; bending the elbow turns only what lies below it.
TEST(SkeletonTest, ChildrenTurnAboutTheirParentsJoints) {
    const Skeleton arm = Arm();
    SkeletonPose pose;
    pose.Reset(arm.size());
    // -90 degrees about x swings what hangs down to the front: the elbow, 0.3 below the shoulder,
    // ends 0.3 before it, and the hand 0.6.
    pose.turns[0] = Quaternion::AngleAxis(-90, Vector3::Right());
    std::vector<BoneTransform> t;
    SkinningTransforms(arm, pose, t);
    ExpectNear(t[1].Apply({0, 1.2f, 0}), {0, 1.5f, 0.3f});  // the elbow, in front of the shoulder
    ExpectNear(t[2].Apply({0, 0.9f, 0}), {0, 1.5f, 0.6f});

    pose.turns[1] = Quaternion::AngleAxis(-90, Vector3::Right());  // and the forearm up
    SkinningTransforms(arm, pose, t);
    // The elbow is the centre of its own turn, so it stays put.
    ExpectNear(t[1].Apply({0, 1.2f, 0}), {0, 1.5f, 0.3f});
    // The two turns add up to 180 degrees, so the forearm points up and the hand is 0.3 above the
    // elbow, at 1.5 + 0.3.
    ExpectNear(t[2].Apply({0, 0.9f, 0}), {0, 1.8f, 0.3f});
}

TEST(SkeletonTest, BodyTurnsAboutTheFeetThenMoves) {
    const Skeleton arm = Arm();
    SkeletonPose pose;
    pose.Reset(arm.size());
    pose.bodyTurn = Quaternion::AngleAxis(90, Vector3::Right());  // fallen forward
    pose.bodyOffset = {0, 0.1f, 0};
    std::vector<BoneTransform> t;
    SkinningTransforms(arm, pose, t);
    // The order matters: the turn lays the height 1.5 along z, then the offset lifts it by 0.1.
    // Moving first would give z = 1.6 and no height.
    ExpectNear(t[0].Apply({0, 1.5f, 0}), {0, 0.1f, 1.5f});
    ExpectNear(t[2].Apply({0, 0.9f, 0}), {0, 0.1f, 0.9f});
}

TEST(SkeletonTest, BlendTurnTakesTheShortWayAndStaysUnit) {
    const Quaternion a = Quaternion::AngleAxis(10, Vector3::Up());
    const Quaternion b = Quaternion::AngleAxis(70, Vector3::Up());
    // Mixing straight towards this form would go the long way round, so BlendTurn has to notice
    // the opposite sign. Both targets must give 40 degrees, half way from 10 to 70.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // the same turn
    for (const Quaternion& target : {b, negB}) {
        const Quaternion half = BlendTurn(a, target, 0.5f);
        EXPECT_NEAR(std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w), 1.0f, 1e-5f);
        ExpectNear(half * Vector3::Forward(), Quaternion::AngleAxis(40, Vector3::Up()) * Vector3::Forward(), 1e-3f);
    }
    ExpectNear(BlendTurn(a, b, 0) * Vector3::Forward(), a * Vector3::Forward());
    ExpectNear(BlendTurn(a, b, 1) * Vector3::Forward(), b * Vector3::Forward());
}

TEST(SkeletonTest, TransformRowsAreTheMatrixOfApply) {
    // Turned about all three axes and moved on each, so swapped rows and columns would show.
    const BoneTransform t{Quaternion::Euler({20, 35, -50}), {0.5f, -1, 2}};
    float m[12];
    t.Rows(m);
    const Vector3 p{0.3f, -0.7f, 1.1f};
    const Vector3 q = t.Apply(p);
    for (int r = 0; r < 3; ++r) {
        // Each row has four numbers: three for the turn and the shift in the last, so row r starts
        // at r * 4.
        const float v = m[r * 4] * p.x + m[r * 4 + 1] * p.y + m[r * 4 + 2] * p.z + m[r * 4 + 3];
        EXPECT_NEAR(v, r == 0 ? q.x : r == 1 ? q.y : q.z, 1e-5f);
    }
}

}  // namespace
}  // namespace zp
