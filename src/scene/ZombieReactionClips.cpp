/*
 * Builds the clips for what is done to a zombie: short flinches that return to rest, falls that
 * end lying down, and looping states of being held. Falls combine a turn and an offset of the
 * whole body with limb keys on the same time scale, so the legs give way as the body goes down.
 * Most of the throws share one helper for the arms, which starts them from a forward reach.
 */
#include "scene/ZombieReactionClips.h"

#include "scene/ZombieSkeleton.h"

namespace zp::clips {
namespace {

// Arms thrown out as the body goes: `lift` forward, `spread` outwards.
void Fling(SkeletalClip& c, float lift, float spread, float at) {
    c.Turn(kUpperArmL, {K(0, -60, 0, -6), K(at, -lift, 0, -spread)});
    // The right arm gets less of both, so the throw is not a mirror image. KnockBack's lift of 110
    // and spread of 40 send the left to -110 and -40, the right to -93.5 and 32.
    c.Turn(kUpperArmR, {K(0, -60, 0, 6), K(at, -lift * 0.85f, 0, spread * 0.8f)});
    c.Turn(kForearmL, {K(0, -15), K(at, -5)});
    c.Turn(kForearmR, {K(0, -15), K(at, -25)});
}

}  // namespace

// Overlays: they start and end at the rest turn, so they add to any base.
SkeletalClip FlinchHead() {
    // The blow travels down from the head: it peaks at 0.18, the neck at 0.2 and the chest at
    // 0.25. In a clip of 0.35 s the head is fully back after 0.063 s and has the rest to recover.
    SkeletalClip c = Clip("FlinchHead", 0.35f, false);
    c.Turn(kHead, {K(0, 0), K(0.18f, -38, 8, 10), K(1, 0)});
    c.Turn(kNeck, {K(0, 0), K(0.2f, -12), K(1, 0)});
    c.Turn(kChest, {K(0, 0), K(0.25f, -6), K(1, 0)});
    return c;
}

SkeletalClip FlinchBody() {
    SkeletalClip c = Clip("FlinchBody", 0.4f, false);
    c.Turn(kSpine, {K(0, 0), K(0.2f, -16, 6), K(1, 0)});
    c.Turn(kChest, {K(0, 0), K(0.2f, -10), K(1, 0)});
    // The head peaks later than the trunk and tips forward while the trunk goes back, as if left
    // behind by the blow.
    c.Turn(kHead, {K(0, 0), K(0.3f, 14), K(1, 0)});
    c.Turn(kUpperArmL, {K(0, 0), K(0.2f, 20, 0, -12), K(1, 0)});
    c.Turn(kUpperArmR, {K(0, 0), K(0.2f, 20, 0, 12), K(1, 0)});
    return c;
}

SkeletalClip KnockBack() {
    SkeletalClip c = Clip("KnockBack", 0.7f, false);
    // Tipped back furthest at 0.175 s, then upright again by the end, so a standing clip can
    // follow.
    c.bodyTurn = {K(0, 0), K(0.25f, -22), K(0.7f, -8), K(1, 0)};
    Fling(c, 110, 40, 0.25f);
    c.Turn(kThighL, {K(0, 0), K(0.25f, -35), K(1, -5)});
    c.Turn(kShinL, {K(0, 0), K(0.25f, 30), K(1, 5)});
    c.Turn(kHead, {K(0, 0), K(0.2f, 25), K(1, 5)});
    return c;
}

SkeletalClip DeathForward() {
    SkeletalClip c = Clip("DeathForward", 1.2f, false);
    // The knees give, then the body topples onto its face.
    c.bodyTurn = {K(0, 0), K(0.2f, 6), K(0.6f, 86), K(0.7f, 80), K(0.8f, 88)};
    // The body dips 0.15 as the knees give. Once it lies flat it is raised instead, because a turn
    // about the feet would bring its middle line down to the ground and sink half its thickness.
    c.bodyOffset = {K(0, 0, 0, 0), K(0.2f, 0, -0.15f, 0), K(0.6f, 0, 0.1f, 0.1f), K(0.8f, 0, 0.12f, 0.1f)};
    c.Turn(kThighL, {K(0, 0), K(0.2f, -35), K(0.6f, -10)});
    c.Turn(kThighR, {K(0, 0), K(0.2f, -25), K(0.6f, 5)});
    c.Turn(kShinL, {K(0, 0), K(0.2f, 60), K(0.6f, 15)});
    c.Turn(kShinR, {K(0, 0), K(0.2f, 50), K(0.6f, 25)});
    Fling(c, 140, 20, 0.6f);
    c.Turn(kHead, {K(0, 0), K(0.6f, -30, 30), K(1, -35, 35)});
    return c;
}

SkeletalClip DeathBackward() {
    SkeletalClip c = Clip("DeathBackward", 1.2f, false);
    // Lands at 0.55, rebounds from -86 to -80 and settles at -88; DeathForward bounces the same
    // way with the signs reversed.
    c.bodyTurn = {K(0, 0), K(0.15f, -8), K(0.55f, -86), K(0.65f, -80), K(0.75f, -88)};
    c.bodyOffset = {K(0, 0, 0, 0), K(0.55f, 0, 0.1f, -0.12f), K(0.75f, 0, 0.12f, -0.12f)};
    Fling(c, 160, 60, 0.5f);
    c.Turn(kThighL, {K(0, 0), K(0.4f, -40), K(0.8f, -20)});
    c.Turn(kShinL, {K(0, 0), K(0.4f, 50), K(0.8f, 30)});
    c.Turn(kThighR, {K(0, 0), K(0.5f, -15)});
    c.Turn(kHead, {K(0, 0), K(0.3f, -25), K(0.7f, 15, -20)});
    return c;
}

SkeletalClip DeathSpin() {
    SkeletalClip c = Clip("DeathSpin", 1.2f, false);
    // Turned round by the blow, then down on its side.
    c.bodyTurn = {K(0, 0), K(0.3f, 0, 140, 10), K(0.65f, 0, 220, 84), K(0.8f, 0, 230, 88)};
    // Raised by 0.12 as the roll about z nears 84 degrees, to keep the lower side out of the
    // ground.
    c.bodyOffset = {K(0, 0, 0, 0), K(0.3f, 0, 0.05f, 0), K(0.65f, 0, 0.12f, 0)};
    Fling(c, 90, 85, 0.35f);
    c.Turn(kThighR, {K(0, 0), K(0.35f, -30, 0, 20), K(1, -20, 0, 10)});
    c.Turn(kShinR, {K(0, 0), K(0.35f, 45)});
    c.Turn(kSpine, {K(0, 0), K(0.3f, 0, 30), K(1, 10, 10)});
    return c;
}

// The head is fully back at 0.06 of 1.2 s, which is 0.072 s. FadeSeconds gives this clip a 0.04 s
// blend for that reason: over 0.1 s the snap would pass before the clip had taken hold.
SkeletalClip DeathHeadShot() {
    SkeletalClip c = Clip("DeathHeadShot", 1.2f, false);
    // The head snaps back and the body drops where it stands: legs fold,
    // then it slumps forward.
    c.Turn(kHead, {K(0, 0), K(0.06f, -55), K(0.4f, -30), K(1, 20, 30)});
    c.Turn(kNeck, {K(0, 0), K(0.06f, -20), K(1, 0)});
    c.Turn(kThighL, {K(0, 0), K(0.3f, -85, 0, -10)});
    c.Turn(kThighR, {K(0, 0), K(0.3f, -80, 0, 10)});
    c.Turn(kShinL, {K(0, 0), K(0.3f, 140)});
    c.Turn(kShinR, {K(0, 0), K(0.3f, 135)});
    // The feet undo part of the fold: -85 + 140 - 40 on the left and -80 + 135 - 40 on the right
    // both leave 15 degrees.
    c.Turn(kFootL, {K(0, 0), K(0.3f, -40)});
    c.Turn(kFootR, {K(0, 0), K(0.3f, -40)});
    // Folded legs are shorter, so the body sinks 0.48 with them by 0.3; it comes up and forward
    // again as it tips over and lies down.
    c.bodyOffset = {K(0, 0, 0, 0), K(0.3f, 0, -0.48f, -0.05f), K(0.75f, 0, -0.12f, 0.35f), K(0.9f, 0, 0.05f, 0.45f)};
    c.bodyTurn = {K(0, 0), K(0.3f, 8), K(0.75f, 75, 25), K(0.9f, 86, 35)};  // slumps over to one side
    c.Turn(kUpperArmL, {K(0, -60, 0, -6), K(0.3f, -10, 0, -25), K(1, -150, 0, -15)});
    c.Turn(kUpperArmR, {K(0, -60, 0, 6), K(0.3f, -5, 0, 25), K(1, -140, 0, 20)});
    return c;
}

SkeletalClip Frozen() {
    SkeletalClip c = Clip("Frozen", 0.5f, true);
    // Stiff in mid stride, shivering a little.
    c.Turn(kThighL, {K(0, -18)});
    c.Turn(kThighR, {K(0, 12)});
    c.Turn(kShinL, {K(0, 12)});
    c.Turn(kUpperArmL, {K(0, -78, 0, -4), K(0.5f, -77, 0, -5)});
    c.Turn(kUpperArmR, {K(0, -70, 0, 5), K(0.5f, -71, 0, 4)});
    // Two full shivers per loop of 0.5 s, so four a second. The loop has to stay this short for
    // the small angles to read as shaking.
    c.Turn(kSpine, {K(0, 10, 0, -1.5f), K(0.25f, 10, 0, 1.5f), K(0.5f, 10, 0, -1.5f), K(0.75f, 10, 0, 1.5f)});
    c.Turn(kHead, {K(0, 8, 1.5f), K(0.5f, 8, -1.5f)});
    return c;
}

SkeletalClip Swamp() {
    SkeletalClip c = Clip("Swamp", 1.0f, true);
    // Sunk to the shins, struggling: the arms claw up in turn.
    c.bodyOffset = {K(0, 0, -0.28f), K(0.5f, 0, -0.32f)};
    c.Turn(kUpperArmL, {K(0, -150, 0, -20), K(0.5f, -90, 0, -35)});
    c.Turn(kUpperArmR, {K(0, -95, 0, 35), K(0.5f, -155, 0, 20)});
    // Each elbow straightens while its arm is high and bends while it is low: the left goes from
    // -20 at -150 to -60 at -90, the right the other way about.
    c.Turn(kForearmL, {K(0, -20), K(0.5f, -60)});
    c.Turn(kForearmR, {K(0, -60), K(0.5f, -20)});
    c.Turn(kSpine, {K(0, 12, 10, -6), K(0.5f, 14, -10, 6)});
    c.Turn(kHead, {K(0, -20), K(0.5f, -10)});
    c.Turn(kThighL, {K(0, -20), K(0.5f, -5)});
    c.Turn(kThighR, {K(0, -5), K(0.5f, -20)});
    return c;
}

SkeletalClip BlackHole() {
    SkeletalClip c = Clip("BlackHole", 0.8f, true);
    // Lifted and tumbling: everything flails towards the pull.
    c.bodyOffset = {K(0, 0, 0.25f), K(0.5f, 0, 0.4f)};
    c.bodyTurn = {K(0, 25, 0, 15), K(0.5f, 35, 0, -15)};
    // Arm and leg of one side go forward together, then the other side's, with the knee bent on
    // the forward leg.
    c.Turn(kUpperArmL, {K(0, -130, 0, -60), K(0.5f, -60, 0, -90)});
    c.Turn(kUpperArmR, {K(0, -60, 0, 90), K(0.5f, -130, 0, 60)});
    c.Turn(kThighL, {K(0, -50, 0, -20), K(0.5f, 10, 0, -10)});
    c.Turn(kThighR, {K(0, 10, 0, 10), K(0.5f, -50, 0, 20)});
    c.Turn(kShinL, {K(0, 60), K(0.5f, 20)});
    c.Turn(kShinR, {K(0, 20), K(0.5f, 60)});
    c.Turn(kHead, {K(0, -30, 20), K(0.5f, -20, -20)});
    return c;
}

}  // namespace zp::clips
