/*
 * Turns the facts about a zombie into the clip its body should play and the time to blend into it.
 * BaseClip tests the facts in a fixed order of precedence and falls back to Idle, with DeathFall
 * choosing among the deaths. Nothing is stored between calls.
 */
#include "scene/ZombieMotion.h"

#include "scene/ArtHash.h"

namespace zp {
namespace {

bool Is(std::string_view state, std::string_view a, std::string_view b = {}) {
    // The test for an empty b keeps an empty state from matching calls that pass one name; such a
    // state ends as Idle.
    return state == a || (!b.empty() && state == b);
}

ZombieClip DeathFall(const MotionFacts& facts) {
    if (facts.lastBlow == Blow::Head) return ZombieClip::DeathHeadShot;
    if (facts.knockedBack) return ZombieClip::DeathBackward;
    const float pick = Hash01(facts.seed, 0xDEAD);
    // Splits 0..1 into shares of 0.45, 0.35 and 0.2: a pick of 0.6 falls backward, 0.9 spins.
    return pick < 0.45f ? ZombieClip::DeathForward : pick < 0.8f ? ZombieClip::DeathBackward : ZombieClip::DeathSpin;
}

}  // namespace

ZombieClip BaseClip(const MotionFacts& facts) {
    // Death comes first: a frozen zombie thaws to die, a swamp's last bite kills.
    if (Is(facts.state, "Dying", "Death")) return DeathFall(facts);
    // When several hold at once, the first test wins: a frozen zombie in a swamp stays Frozen.
    if (facts.blackHole) return ZombieClip::BlackHole;
    if (facts.frozen) return ZombieClip::Frozen;
    if (facts.knockedBack) return ZombieClip::KnockBack;
    if (facts.swamp) return ZombieClip::Swamp;
    const std::string_view s = facts.state;
    if (Is(s, "Walk", "Walking")) {
        const ZombieClip walks[] = {ZombieClip::Shamble, ZombieClip::Limp, ZombieClip::Lurch};
        // 0.5 gives 1, Limp; a full 1.0 gives 3, which the clamp below brings back to Lurch.
        const int variant = static_cast<int>(facts.walkVariant * 3.0f);
        return walks[variant < 0 ? 0 : variant > 2 ? 2 : variant];
    }
    if (Is(s, "Run")) return ZombieClip::Run;
    if (Is(s, "Attack")) return ZombieClip::Attack;
    if (Is(s, "Punching")) return ZombieClip::Punch;
    if (Is(s, "Scream")) return ZombieClip::Scream;
    if (Is(s, "Teleport")) return ZombieClip::Teleport;
    return ZombieClip::Idle;
}

ZombieClip FlinchClip(Blow blow) { return blow == Blow::Head ? ZombieClip::FlinchHead : ZombieClip::FlinchBody; }

bool IsDeath(ZombieClip clip) {
    return clip == ZombieClip::DeathForward || clip == ZombieClip::DeathBackward || clip == ZombieClip::DeathSpin ||
           clip == ZombieClip::DeathHeadShot;
}

float FadeSeconds(ZombieClip from, ZombieClip to) {
    // Must precede the IsDeath test, which also covers this clip and would give 0.1.
    if (to == ZombieClip::DeathHeadShot) return 0.04f;  // the head goes at once
    if (IsDeath(to) || to == ZombieClip::KnockBack || to == ZombieClip::Frozen) return 0.1f;
    if (to == ZombieClip::Attack || to == ZombieClip::Punch) return 0.15f;
    if (from == ZombieClip::Teleport) return 0.1f;
    return 0.3f;
}

}  // namespace zp
