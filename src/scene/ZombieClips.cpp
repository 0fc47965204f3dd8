/*
 * Builds the zombies' own motions as keyed bone angles and serves them, with the reaction clips,
 * from one static table. Each builder returns a fresh clip whose key times run from 0 to 1 of its
 * length, and small helpers give the walks their shared leg and arm movement. ZombieClipOf builds
 * the whole table on the first request and then only indexes it, so the enum and the table have to
 * change together.
 */
#include "scene/ZombieClips.h"

#include <array>

#include "scene/ZombieReactionClips.h"
#include "scene/ZombieSkeleton.h"

namespace zp {
namespace {

using clips::Clip;
using clips::K;


// Both arms held out in front, a little bent: the zombie's reach.
void Reach(SkeletalClip& c, float raise, float wobble) {
    // The arms wobble in opposite phase: with a raise of 72 and a wobble of 6, the left goes from
    // -78 to -66 while the right goes from -66 to -78.
    c.Turn(kUpperArmL, {K(0, -raise - wobble, 0, -4), K(0.5f, -raise + wobble, 0, -6)});
    c.Turn(kUpperArmR, {K(0, -raise + wobble, 0, 4), K(0.5f, -raise - wobble, 0, 6)});
    c.Turn(kForearmL, {K(0, -18)});
    c.Turn(kForearmR, {K(0, -14)});
}

// A walking step: the legs swing in turn, each knee bending as it swings through.
void Step(SkeletalClip& c, float swing, float knee, float bob) {
    c.Turn(kThighL, {K(0, -swing), K(0.5f, swing)});
    c.Turn(kThighR, {K(0, swing), K(0.5f, -swing)});
    // The left leg swings forward from 0.5 to 1, so its knee bends most at 0.7. The right shin has
    // the same keys half a cycle on: 0.7 becomes 1.2, which wraps to 0.2. Change both rows
    // together to keep the step even.
    c.Turn(kShinL, {K(0, 6), K(0.25f, 6), K(0.7f, knee), K(0.9f, 10)});
    c.Turn(kShinR, {K(0.2f, knee), K(0.4f, 10), K(0.5f, 6), K(0.75f, 6)});
    // Highest at 0.25 and 0.75, when the thighs pass each other, so the body bobs twice per cycle.
    c.bodyOffset = {K(0, 0, 0), K(0.25f, 0, bob), K(0.5f, 0, 0), K(0.75f, 0, bob)};  // metres up
}

SkeletalClip Shamble() {
    SkeletalClip c = Clip("Shamble", 1.1f, true);
    Step(c, 20, 35, 0.03f);
    Reach(c, 72, 6);
    c.Turn(kSpine, {K(0, 10, 0, -5), K(0.5f, 10, 0, 5)});
    c.Turn(kChest, {K(0, 4, 6), K(0.5f, 4, -6)});
    c.Turn(kHead, {K(0, 8, 0, 6), K(0.5f, 12, 0, -6)});
    return c;
}

SkeletalClip Limp() {
    SkeletalClip c = Clip("Limp", 1.4f, true);
    // The left leg steps, the right drags stiff behind.
    c.Turn(kThighL, {K(0, -28), K(0.45f, 12), K(0.8f, 4)});
    c.Turn(kShinL, {K(0, 10), K(0.6f, 40), K(0.85f, 8)});
    // The right thigh moves through 20 degrees against the left's 40, and its shin and foot hold
    // one angle, which gives the drag.
    c.Turn(kThighR, {K(0, 14), K(0.5f, -6), K(0.8f, 10)});
    c.Turn(kShinR, {K(0, 4)});
    c.Turn(kFootR, {K(0, 25)});
    c.bodyOffset = {K(0, 0, 0), K(0.3f, 0, 0.04f), K(0.55f, 0, -0.02f), K(0.8f, 0, 0.01f)};
    c.Turn(kUpperArmL, {K(0, -70, 0, -6), K(0.5f, -62, 0, -8)});
    c.Turn(kForearmL, {K(0, -20)});
    c.Turn(kUpperArmR, {K(0, -8, 0, 8), K(0.5f, 6, 0, 6)});  // hangs and swings
    c.Turn(kSpine, {K(0, 14, 0, 9), K(0.5f, 12, 0, 4)});
    c.Turn(kHead, {K(0, 6, 10, 18), K(0.5f, 10, 4, 12)});
    return c;
}

SkeletalClip Lurch() {
    SkeletalClip c = Clip("Lurch", 1.25f, true);
    Step(c, 26, 45, 0.05f);
    c.Turn(kHips, {K(0, 0, 8), K(0.5f, 0, -8)});
    c.Turn(kSpine, {K(0, 24, 0, -4), K(0.5f, 26, 0, 4)});
    c.Turn(kChest, {K(0, 10), K(0.5f, 12)});
    // Neck and head bend back against the stoop, since turns add up along the bones: at 0, 24 + 10
    // - 20 - 10 leaves the face tipped only 4 degrees down, and at 0.5, 26 + 12 - 20 - 14 gives 4
    // again.
    c.Turn(kNeck, {K(0, -20)});
    c.Turn(kHead, {K(0, -10, 0, -8), K(0.5f, -14, 0, 8)});
    c.Turn(kUpperArmL, {K(0, -30, 0, -10), K(0.5f, 5, 0, -8)});
    c.Turn(kUpperArmR, {K(0, 5, 0, 10), K(0.5f, -30, 0, 8)});
    c.Turn(kForearmL, {K(0, -25)});
    c.Turn(kForearmR, {K(0, -25)});
    return c;
}

SkeletalClip Run() {
    SkeletalClip c = Clip("Run", 0.6f, true);
    c.Turn(kThighL, {K(0, -48), K(0.5f, 38)});
    c.Turn(kThighR, {K(0, 38), K(0.5f, -48)});
    c.Turn(kShinL, {K(0, 20), K(0.25f, 20), K(0.65f, 95), K(0.9f, 40)});
    c.Turn(kShinR, {K(0.15f, 95), K(0.4f, 40), K(0.5f, 20), K(0.75f, 20)});
    // Each arm is back while the leg on its side is forward; in Lurch the two go forward together.
    c.Turn(kUpperArmL, {K(0, 40, 0, -8), K(0.5f, -55, 0, -8)});
    c.Turn(kUpperArmR, {K(0, -55, 0, 8), K(0.5f, 40, 0, 8)});
    c.Turn(kForearmL, {K(0, -80)});
    c.Turn(kForearmR, {K(0, -80)});
    c.Turn(kSpine, {K(0, 22, 5), K(0.5f, 22, -5)});
    c.Turn(kHead, {K(0, -12)});
    c.bodyOffset = {K(0, 0, -0.03f), K(0.25f, 0, 0.04f), K(0.5f, 0, -0.03f), K(0.75f, 0, 0.04f)};
    return c;
}

SkeletalClip Idle() {
    SkeletalClip c = Clip("Idle", 2.0f, true);
    c.Turn(kSpine, {K(0, 8, 0, -3), K(0.5f, 10, 0, 3)});
    c.Turn(kHead, {K(0, 10, 5, 6), K(0.3f, 6, -4, -2), K(0.6f, 12, 2, -6)});
    c.Turn(kUpperArmL, {K(0, -40, 0, -5), K(0.5f, -48, 0, -7)});
    c.Turn(kUpperArmR, {K(0, -50, 0, 6), K(0.5f, -42, 0, 5)});
    c.Turn(kForearmL, {K(0, -20)});
    c.Turn(kForearmR, {K(0, -20)});
    c.Turn(kThighL, {K(0, -6)});
    c.Turn(kShinL, {K(0, 10)});
    c.Turn(kThighR, {K(0, 4)});
    c.Turn(kShinR, {K(0, 4)});
    c.bodyTurn = {K(0, 0, 0, -2), K(0.5f, 0, 0, 2)};
    return c;
}

SkeletalClip Attack() {
    SkeletalClip c = Clip("Attack", 0.8f, false);
    for (int arm : {kUpperArmL, kUpperArmR}) {
        // Spreading is -z for the left arm and +z for the right, so the sign lets one row of keys
        // serve both.
        const float s = arm == kUpperArmL ? -1.0f : 1.0f;
        // In a clip of 0.8 s the arms are up at 0.28 s and down at 0.44 s. The first and last keys
        // match, so the blow ends in the pose it began from.
        c.Turn(arm, {K(0, -72, 0, 6 * s), K(0.35f, -160, 0, 14 * s), K(0.55f, -40, 0, 4 * s), K(1, -72, 0, 6 * s)});
    }
    c.Turn(kForearmL, {K(0, -15), K(0.35f, -40), K(0.55f, -5), K(1, -15)});
    c.Turn(kForearmR, {K(0, -15), K(0.35f, -40), K(0.55f, -5), K(1, -15)});
    c.Turn(kSpine, {K(0, 6), K(0.35f, -10), K(0.55f, 28), K(1, 6)});
    c.Turn(kHead, {K(0, 6), K(0.35f, -12), K(0.55f, 15), K(1, 6)});
    c.Turn(kThighL, {K(0, -12)});
    c.Turn(kShinL, {K(0, 15)});
    return c;
}

SkeletalClip Punch() {
    SkeletalClip c = Clip("Punching", 0.8f, false);
    c.Turn(kUpperArmR, {K(0, -60, 0, 8), K(0.2f, -40, 0, 20), K(0.38f, -95, 0, 2), K(0.6f, -60, 0, 8)});
    c.Turn(kForearmR, {K(0, -60), K(0.2f, -100), K(0.38f, -5), K(0.6f, -60)});
    // The right arm's keys again, 0.4 later, so the blows land at 0.38 and 0.78. The spine turns
    // to -18 and then 18 on those keys, bringing the striking shoulder forward.
    c.Turn(kUpperArmL, {K(0.4f, -60, 0, -8), K(0.6f, -40, 0, -20), K(0.78f, -95, 0, -2), K(1, -60, 0, -8)});
    c.Turn(kForearmL, {K(0.4f, -60), K(0.6f, -100), K(0.78f, -5), K(1, -60)});
    c.Turn(kSpine, {K(0, 8), K(0.38f, 14, -18), K(0.78f, 14, 18), K(1, 8)});
    return c;
}

SkeletalClip Scream() {
    SkeletalClip c = Clip("Scream", 1.2f, false);
    c.Turn(kUpperArmL, {K(0, -40, 0, -5), K(0.2f, -100, 0, -55), K(0.8f, -105, 0, -50), K(1, -40, 0, -5)});
    c.Turn(kUpperArmR, {K(0, -40, 0, 5), K(0.2f, -100, 0, 55), K(0.8f, -105, 0, 50), K(1, -40, 0, 5)});
    c.Turn(kChest, {K(0, 0), K(0.2f, -12), K(0.8f, -12), K(1, 0)});
    c.Turn(kHead, {K(0, 5), K(0.2f, -30, 0, 4), K(0.5f, -32, 0, -4), K(0.8f, -30, 0, 4), K(1, 5)});
    return c;
}

SkeletalClip Teleport() {
    SkeletalClip c = Clip("Teleport", 0.6f, false);
    // Starts crouched, 0.35 m down, and rises to stand with the arms at -72, where Attack begins.
    c.bodyOffset = {K(0, 0, -0.35f), K(1, 0, 0)};
    c.Turn(kThighL, {K(0, -60), K(1, 0)});
    c.Turn(kThighR, {K(0, -60), K(1, 0)});
    c.Turn(kShinL, {K(0, 100), K(1, 0)});
    c.Turn(kShinR, {K(0, 100), K(1, 0)});
    c.Turn(kSpine, {K(0, 30), K(1, 8)});
    c.Turn(kUpperArmL, {K(0, -20, 0, -60), K(1, -72, 0, -4)});
    c.Turn(kUpperArmR, {K(0, -20, 0, 60), K(1, -72, 0, 4)});
    return c;
}

}  // namespace

const char* ZombieClipName(ZombieClip clip) { return ZombieClipOf(clip).name.c_str(); }

// A builder left out of the table still compiles: std::array fills the rest with default clips,
// and the entries after the gap answer to the wrong names.
const SkeletalClip& ZombieClipOf(ZombieClip clip) {
    using namespace clips;
    // In the order of ZombieClip.
    static const std::array<SkeletalClip, kZombieClipCount> all = {
        Idle(),      Shamble(),    Limp(),         Lurch(),         Run(),          Attack(),        Punch(),
        Scream(),    Teleport(),   FlinchHead(),   FlinchBody(),    KnockBack(),    DeathForward(),  DeathBackward(),
        DeathSpin(), DeathHeadShot(), Frozen(),    Swamp(),         BlackHole()};
    // The index is not checked, so Count must not be passed: it lies one past the last clip.
    return all[static_cast<std::size_t>(clip)];
}

}  // namespace zp
