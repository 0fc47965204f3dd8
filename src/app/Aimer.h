#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "app/AimView.h"
#include "platform/storage/JsonRecord.h"

namespace zp {

// A finger that aims: given what it sees (an AimView, read from the state
// report or straight from the scene) it says the next finger command (as a
// script line) that drags the crosshair onto the nearest living zombie's
// head on the screen and keeps the finger down there, so the held weapon
// fires. It lifts and grips again in the middle
// when the finger nears the screen's edge. The bot and the driver's `aim`
// use it. A head the crosshair cannot get nearer to (out of the post's
// reach) it leaves alone for a while and aims at the next; an invincible
// zombie it aims at only when no other is left.
//
// By default it is a perfect shot. A Skill makes it human for balance runs:
// it aims at a point off the head by a normal error (drawn again for every
// new target and every kRedrawLooks looks), and on a new target it lifts
// the finger and waits its reaction time before it grips and aims again.
class Aimer {
public:
    struct Skill {
        float aimError = 0;     // standard deviation per axis, screen pixels
        int reactionLooks = 0;  // looks it waits on a new target
        std::uint64_t seed = 1;
    };
    static constexpr int kRedrawLooks = 15;  // a steady hand for a quarter of a second at two frames a look

    Aimer() = default;
    explicit Aimer(const Skill& skill) : skill_(skill), random_(skill.seed) {}

    static constexpr float kStep = 60.0f;    // the longest drag per decision, pixels
    static constexpr float kMargin = 60.0f;  // the finger lifts and grips again near the edges

    // The next line, or empty to hold still (on target, or nothing to aim at).
    std::string Next(const AimView& view);
    std::string Next(const OrderedJson& state);
    // The line that lifts the finger, or empty when it is up.
    std::string Release();
    bool fingerDown() const { return fingerDown_; }

    static constexpr int kStuckLooks = 12;     // moves without getting nearer before it gives up
    static constexpr int kAvoidLooks = 150;    // looks it then leaves that zombie alone

private:
    AimView read_;  // the report's figures, kept to reuse its list
    bool fingerDown_ = false;
    float fingerX_ = 960, fingerY_ = 540;
    std::uint32_t target_ = 0;  // the life aimed at
    float lastDistance_ = 0;
    int stuck_ = 0;
    std::uint32_t avoided_ = 0;  // a life out of reach
    int avoidLeft_ = 0;
    Skill skill_;
    std::mt19937_64 random_;
    float errorX_ = 0, errorY_ = 0;  // the aim's offset from the target's head
    int errorLooks_ = 0;             // looks until the offset is drawn again
    int reactionLeft_ = 0;           // looks it still waits before it aims
};

}  // namespace zp
