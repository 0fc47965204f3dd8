/*
 * Lays out the joints of a zombie's rest pose, scaled by height and build. Positions are in model
 * space, not relative to the parent: the neck is at 1.53 although its chest is at 1.32. Joints
 * must be added in the order of ZombieBone, since the clips address them by those numbers.
 */
#include "scene/ZombieSkeleton.h"

namespace zp {

Skeleton ZombieSkeleton(float height, float build) {
    const float h = height, g = build;
    Skeleton s;
    s.Add("Hips", -1, {0, 0.95f * h, 0});
    s.Add("Spine", kHips, {0, 1.12f * h, -0.01f});
    s.Add("Chest", kSpine, {0, 1.32f * h, -0.01f});
    s.Add("Neck", kChest, {0, 1.53f * h, 0.0f});
    s.Add("Head", kNeck, {0, 1.62f * h, 0.02f});
    // The left side comes first, so the left arm takes 5 to 7 and the right 8 to 10, as in the
    // enum; the legs below follow the same rule.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const int upper = s.Add(left ? "UpperArmL" : "UpperArmR", kChest, {side * 0.21f * g, 1.47f * h, -0.01f});
        const int fore = s.Add(left ? "ForearmL" : "ForearmR", upper, {side * 0.25f * g, 1.17f * h, -0.01f});
        s.Add(left ? "HandL" : "HandR", fore, {side * 0.27f * g, 0.91f * h, 0.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const int thigh = s.Add(left ? "ThighL" : "ThighR", kHips, {side * 0.11f * g, 0.92f * h, 0.0f});
        const int shin = s.Add(left ? "ShinL" : "ShinR", thigh, {side * 0.12f * g, 0.50f * h, 0.01f});
        s.Add(left ? "FootL" : "FootR", shin, {side * 0.12f * g, 0.09f * h, 0.0f});
    }
    return s;
}

}  // namespace zp
