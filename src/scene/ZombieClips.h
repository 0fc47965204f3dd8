#pragma once

// The zombies' motions, made by code on ZombieSkeleton: three shambling
// walks, the sprinter's run, the attacks at the post, an idle sway, flinches
// of the head and of the body (laid over whatever plays), a knock-back, four
// death falls (forward, backward, spinning, the head-shot collapse), and the
// frozen, swamp and black-hole states.

#include "platform/animation/SkeletalClip.h"

namespace zp {

enum class ZombieClip {
    Idle,
    Shamble,   // the classic: arms out, a rocking step
    Limp,      // drags the right leg, one arm hanging
    Lurch,     // hunched low, arms swinging
    Run,       // the sprinter
    Attack,    // both arms down on the post
    Punch,     // one arm, then the other
    Scream,
    Teleport,  // rising out of the portal
    FlinchHead,
    FlinchBody,
    KnockBack,
    DeathForward,
    DeathBackward,
    DeathSpin,
    DeathHeadShot,
    Frozen,
    Swamp,
    BlackHole,
    Count
};

inline constexpr int kZombieClipCount = static_cast<int>(ZombieClip::Count);

const char* ZombieClipName(ZombieClip clip);
// Made once, on first use; lives for the program.
const SkeletalClip& ZombieClipOf(ZombieClip clip);

}  // namespace zp
