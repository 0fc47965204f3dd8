/*
 * Checks how a zombie's animation is chosen: BaseClip turns the facts about a zombie into the clip
 * its body plays, FlinchClip picks the reaction to a blow, and FadeSeconds gives the time to blend
 * from one clip to another. All of them are called directly with plain values, so no scene,
 * skeleton or fixture is needed.
 */
#include "scene/ZombieMotion.h"

#include <set>

#include <gtest/gtest.h>

namespace zp {
namespace {

// What the body plays for what the game says the zombie is doing.
TEST(ZombieMotionTest, StatesChooseTheirClips) {
    struct Case {
        const char* name;
        MotionFacts facts;
        ZombieClip clip;
    };
    // Rows with two facts set pin the order of precedence: a black hole beats frozen, a head-shot
    // death beats frozen, and a death beats a knock-back but then falls backward. A variant of 1.0
    // must still give the last walk, where a bare 1.0 * 3 would index one past it.
    const Case cases[] = {
        {"idle", {.state = "Idle"}, ZombieClip::Idle},
        {"first walk", {.state = "Walk", .walkVariant = 0.1f}, ZombieClip::Shamble},
        {"second walk", {.state = "Walking", .walkVariant = 0.5f}, ZombieClip::Limp},
        {"third walk", {.state = "Walk", .walkVariant = 0.99f}, ZombieClip::Lurch},
        {"walk variant at its top", {.state = "Walk", .walkVariant = 1.0f}, ZombieClip::Lurch},
        {"sprinter", {.state = "Run"}, ZombieClip::Run},
        {"attack at the post", {.state = "Attack"}, ZombieClip::Attack},
        {"punching", {.state = "Punching"}, ZombieClip::Punch},
        {"scream", {.state = "Scream"}, ZombieClip::Scream},
        {"teleporter appears", {.state = "Teleport"}, ZombieClip::Teleport},
        {"unknown state", {.state = "Dance"}, ZombieClip::Idle},
        {"frozen walker", {.state = "Walk", .frozen = true}, ZombieClip::Frozen},
        {"in a swamp", {.state = "Walk", .swamp = true}, ZombieClip::Swamp},
        {"caught by a black hole", {.state = "Walk", .frozen = true, .blackHole = true}, ZombieClip::BlackHole},
        {"knocked back", {.state = "Walk", .knockedBack = true}, ZombieClip::KnockBack},
        {"head-shot kill", {.state = "Death", .lastBlow = Blow::Head}, ZombieClip::DeathHeadShot},
        {"frozen and shot in the head", {.state = "Dying", .frozen = true, .lastBlow = Blow::Head},
         ZombieClip::DeathHeadShot},
        {"killed while thrown back", {.state = "Death", .knockedBack = true, .lastBlow = Blow::Body},
         ZombieClip::DeathBackward},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseClip(c.facts), c.clip) << c.name;
}

// A body-shot death picks a fall from the zombie's own number: the same
// number always the same fall, and many numbers all three falls.
TEST(ZombieMotionTest, BodyShotDeathsFallInSeveralWays) {
    std::set<ZombieClip> falls;
    // Consecutive small seeds are enough to reach every fall, so a choice that favoured one of
    // them would show here.
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        const MotionFacts facts{.state = "Death", .lastBlow = Blow::Body, .seed = seed};
        const ZombieClip clip = BaseClip(facts);
        EXPECT_EQ(BaseClip(facts), clip);
        EXPECT_TRUE(IsDeath(clip));
        EXPECT_NE(clip, ZombieClip::DeathHeadShot);
        falls.insert(clip);
    }
    EXPECT_EQ(falls.size(), 3u);
}

TEST(ZombieMotionTest, FlinchesAndFades) {
    EXPECT_EQ(FlinchClip(Blow::Head), ZombieClip::FlinchHead);
    EXPECT_EQ(FlinchClip(Blow::Body), ZombieClip::FlinchBody);
    // Together the two comparisons order three fades: into a head-shot death is shortest, into an
    // ordinary fall longer, and between idle and walking longest.
    EXPECT_LT(FadeSeconds(ZombieClip::Shamble, ZombieClip::DeathHeadShot),
              FadeSeconds(ZombieClip::Shamble, ZombieClip::DeathForward));
    EXPECT_LT(FadeSeconds(ZombieClip::Shamble, ZombieClip::DeathForward),
              FadeSeconds(ZombieClip::Idle, ZombieClip::Shamble));
}

}  // namespace
}  // namespace zp
