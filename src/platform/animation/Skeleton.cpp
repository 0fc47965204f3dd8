/*
 * Blends poses and turns them into per-bone transforms that carry rest-pose points to their posed
 * places. Bones are stored parents first, so SkinningTransforms needs a single forward pass in
 * which each bone builds on its parent's finished transform. Rotations are expected to be unit
 * quaternions throughout, which is why BlendTurn normalises its result.
 */
#include "platform/animation/Skeleton.h"

#include <cassert>
#include <cmath>

namespace zp {

int Skeleton::Find(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Skeleton::Add(std::string name, int parent, Vector3 joint) {
    // Keeps every parent ahead of its children; -1 passes and marks a root.
    assert(parent < static_cast<int>(bones.size()));
    bones.push_back(Bone{std::move(name), parent, joint});
    return static_cast<int>(bones.size()) - 1;
}

void SkeletonPose::Reset(std::size_t bones) {
    turns.assign(bones, Quaternion::Identity());
    bodyTurn = Quaternion::Identity();
    bodyOffset = Vector3::Zero();
}

void BoneTransform::Rows(float out[12]) const {
    const Quaternion& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Row by row, with the translation as the fourth column; the formula gives a pure rotation
    // only for a unit quaternion.
    const float m[12] = {1 - 2 * (yy + zz), 2 * (xy - wz),     2 * (xz + wy),     translation.x,
                         2 * (xy + wz),     1 - 2 * (xx + zz), 2 * (yz - wx),     translation.y,
                         2 * (xz - wy),     2 * (yz + wx),     1 - 2 * (xx + yy), translation.z};
    for (int i = 0; i < 12; ++i) out[i] = m[i];
}

Quaternion BlendTurn(Quaternion a, Quaternion b, float weight) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so b is negated when the two point apart; otherwise the
    // blend would take the long way round.
    const float sign = dot < 0 ? -1.0f : 1.0f;  // the short way round
    const float u = 1.0f - weight, v = weight * sign;
    return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.Normalized();
}

void BlendPoses(const SkeletonPose& a, const SkeletonPose& b, float weight, SkeletonPose& out) {
    assert(a.turns.size() == b.turns.size());
    // `out` may be the same object as `a`: the resize then changes nothing and each element is
    // read before it is written.
    out.turns.resize(a.turns.size());
    for (std::size_t i = 0; i < a.turns.size(); ++i) out.turns[i] = BlendTurn(a.turns[i], b.turns[i], weight);
    out.bodyTurn = BlendTurn(a.bodyTurn, b.bodyTurn, weight);
    out.bodyOffset = Vector3::Lerp(a.bodyOffset, b.bodyOffset, weight);
}

void SkinningTransforms(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<BoneTransform>& out) {
    assert(pose.turns.size() == skeleton.size());
    // Sized before the loop so that the reference to a parent's entry stays valid while children
    // are filled in.
    out.resize(skeleton.size());
    // World rotation and joint position of each bone; parents come first.
    for (std::size_t i = 0; i < skeleton.size(); ++i) {
        const Bone& bone = skeleton.bones[i];
        Quaternion rotation;
        Vector3 joint;
        if (bone.parent < 0) {
            rotation = pose.bodyTurn * pose.turns[i];
            joint = pose.bodyTurn * bone.joint + pose.bodyOffset;
        } else {
            const BoneTransform& parent = out[static_cast<std::size_t>(bone.parent)];
            rotation = parent.rotation * pose.turns[i];
            // The parent's transform already maps rest points to posed ones, so the child's rest
            // joint goes straight in. A child with no turn of its own ends up with its parent's
            // transform.
            joint = parent.Apply(bone.joint);
        }
        // p → joint + rotation × (p − rest joint)
        out[i] = BoneTransform{rotation, joint - rotation * bone.joint};
    }
}

}  // namespace zp
