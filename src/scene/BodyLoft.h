#pragma once

// Builds skinned surfaces from rings: a tube through a list of elliptical
// cross-sections, closed at both ends, each ring bound to one bone or
// blended between two. Bodies, limbs and what zombies wear are made of them.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SkinnedMesh.h"
#include "scene/ArtHash.h"

namespace zp {

struct LoftRing {
    Vector3 centre;
    float halfWidth = 0.1f;  // along the tube's side axis
    float halfDepth = 0.1f;  // along its front axis
    int bone = 0;
    int nextBone = -1;  // blended with `bone` by `blend`
    float blend = 0;    // 0: all `bone`, 1: all `nextBone`
};

struct LoftTube {
    std::vector<LoftRing> rings;  // at least two, in order along the tube
    Vector3 side = Vector3::Right();
    Vector3 front = Vector3::Forward();
};

// Where a surface point lies, for its colour.
struct LoftPoint {
    Vector3 position;  // model space
    Vector3 outward;   // from the ring's centre (along the tube at a cap)
    float around = 0;  // 0..1 round the ring, 0 towards +side, 0.25 towards +front
    float along = 0;   // 0..1 from the first ring to the last
};

using LoftColour = std::function<Color(const LoftPoint&)>;

// Appends the tube to `mesh` with `around` vertices per ring (at least 3),
// its triangles facing outwards. Normals come with SkinnedMesh::Finish.
void AddTube(SkinnedMesh& mesh, const LoftTube& tube, int around, const LoftColour& colour);

// The weight of the upper bone of a joint at `t` along a limb whose joint
// lies at `joint`: 0 well before it, 1 well after, eased over ±`width`.
float JointBlend(float t, float joint, float width);

}  // namespace zp
