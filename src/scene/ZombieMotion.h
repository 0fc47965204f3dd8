#pragma once

// Which clip a zombie's body plays, from what the game says it is doing:
// the animator's state (set by the zombie's action), the walk variant the
// zombie drew, its status (frozen, in a swamp, caught by a black hole) and
// what the window saw happen to it (a knock-back, the blow that killed it).
// Read only: nothing here changes the game.

#include <cstdint>
#include <string_view>

#include "scene/ZombieClips.h"

namespace zp {

enum class Blow { None, Head, Body };

struct MotionFacts {
    std::string_view state;    // the animator's current state
    float walkVariant = 0;     // the animator's "Walk" float, 0..1
    bool frozen = false;
    bool swamp = false;
    bool blackHole = false;
    bool knockedBack = false;  // thrown backwards right now
    Blow lastBlow = Blow::None;  // the latest hit of this life
    std::uint32_t seed = 0;    // the copy's and life's own number: picks a death fall
};

// The clip that carries the body now.
ZombieClip BaseClip(const MotionFacts& facts);
// The clip laid over the base for a blow that does not kill.
ZombieClip FlinchClip(Blow blow);
// Seconds the change from `from` to `to` fades over: a death and a flinch
// take hold fast, a change of walk slowly.
float FadeSeconds(ZombieClip from, ZombieClip to);
bool IsDeath(ZombieClip clip);

}  // namespace zp
