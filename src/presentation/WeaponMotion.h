#pragma once

// The held weapon's motions, each a function of time alone: the kick of a
// shot, the dip while its energy bar is empty and refills (the game has no
// reload; this is its stand-in), and the rise when it is taken in hand. Each
// gives an offset of the weapon's shapes from where they rest, turned about
// the grip; the offsets add up. A pose of all zeros is the rest exactly.

#include "platform/core/Math.h"

namespace zp {

struct HeldPose {
    Vector3 offset;      // m, in the weapon's frame (+z towards the muzzle)
    float pitchUp = 0;   // degrees the muzzle tips up
    float roll = 0;      // degrees the weapon turns on its side (its top to the left)

    bool AtRest() const { return offset == Vector3::Zero() && pitchUp == 0.0f && roll == 0.0f; }
    Quaternion Turn() const;
    HeldPose operator+(const HeldPose& other) const;
};

// How hard a weapon kicks: back and up at the moment of the shot, and how
// long until it is back at rest.
struct KickShape {
    float back = 0.05f;  // m
    float up = 0.012f;   // m
    float pitchUp = 0;   // degrees
    float seconds = 0.1f;
};

// The share of the kick left `since` seconds after a shot: 1 at the shot,
// falling smoothly to exactly 0 at `seconds` and after.
float KickLeft(float since, float seconds);
HeldPose Kick(const KickShape& shape, float since);

// The dip's progress (0 in hand, 1 lowered) after `dt` seconds more with the
// bar `dry` or not: it goes down in `seconds` while dry, comes back as fast.
float DipToward(float dip, bool dry, float dt, float seconds);
// The weapon lowered and turned on its side to show its empty side, eased.
HeldPose Dipped(float dip);

// `since` seconds after the weapon was taken in hand: it comes up from
// below, muzzle low, and is in place at `seconds`.
HeldPose Raising(float since, float seconds);

}  // namespace zp
