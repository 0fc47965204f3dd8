#pragma once

// The bones a skinned model moves by, their poses, and the transforms a
// skinned mesh is drawn with. A bone turns about its joint; at rest every
// turn is none, so the rest pose is the mesh as it was built.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

struct Bone {
    std::string name;
    int parent = -1;  // an earlier bone, or -1 for the root
    Vector3 joint;    // where it turns, model space, at rest
};

struct Skeleton {
    std::vector<Bone> bones;

    std::size_t size() const { return bones.size(); }
    // -1 when there is no bone of that name.
    int Find(std::string_view name) const;
    // Adds a bone and returns its index; `parent` must already be there.
    int Add(std::string name, int parent, Vector3 joint);
};

// A pose: each bone's turn in its parent's frame, and the whole body turned
// about the model's origin (its feet) and then moved (a fall, a bob).
struct SkeletonPose {
    std::vector<Quaternion> turns;
    Quaternion bodyTurn;
    Vector3 bodyOffset;

    void Reset(std::size_t bones);  // the rest pose; allocates only when it grows
};

// Where a rest-pose point of a bone goes: rotation, then translation.
struct BoneTransform {
    Quaternion rotation;
    Vector3 translation;

    Vector3 Apply(Vector3 point) const { return rotation * point + translation; }
    // Rows of the 3×4 matrix, for a shader's uniform array.
    void Rows(float out[12]) const;
};

// Shortest-path blend of two rotations, normalised (0: a, 1: b).
Quaternion BlendTurn(Quaternion a, Quaternion b, float weight);
// `out` = a blended towards b by `weight`; both of the same size.
void BlendPoses(const SkeletonPose& a, const SkeletonPose& b, float weight, SkeletonPose& out);
// One transform per bone, mapping the rest mesh to the pose. `out` keeps its
// storage between calls.
void SkinningTransforms(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<BoneTransform>& out);

}  // namespace zp
