/*
 * Counts what happens in one battle and passes the events on to Statistics. Begin clears the
 * counts and starts the clock, and Stop, End or Leave closes it; Resume restarts it with the
 * counts kept. The static counters work on the current Instance and do nothing when there is none.
 */
#include "data/BattleTally.h"

#include "data/Statistics.h"
#include "platform/core/Scene.h"

namespace zp {

void BattleTally::Begin(int levelNumber) {
    level = levelNumber;
    shots = hits = headShots = kills = 0;
    clockFrom_ = scene().time().time;
    running_ = true;
    outcome_ = Outcome::Playing;
}

void BattleTally::Stop() {
    // The running_ test keeps time from being added twice: a clock started at 10 and stopped at 25
    // adds 15, and a later End adds nothing more.
    if (running_) Statistics::Played(scene().time().time - clockFrom_);
    running_ = false;
}

void BattleTally::End(bool passed) {
    Stop();
    outcome_ = passed ? Outcome::Won : Outcome::Lost;
    if (passed) Statistics::LevelPassed();
    Statistics::Save();
}

void BattleTally::Leave() {
    Stop();
    Statistics::Save();
}

const char* BattleTally::Result() const {
    switch (outcome_) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Playing: break;
    }
    return "playing";
}

void BattleTally::Resume() {
    // A fresh start leaves out the pause before the revive: stopped at 40 and resumed at 55, the
    // clock counts on from 55.
    clockFrom_ = scene().time().time;
    running_ = true;
    outcome_ = Outcome::Playing;
}

void BattleTally::Shot(std::int32_t weaponId) {
    if (BattleTally* tally = Instance) {
        ++tally->shots;
        Statistics::Shot(weaponId);
    }
}

void BattleTally::Hit(std::int32_t weaponId, bool head) {
    if (BattleTally* tally = Instance) {
        ++tally->hits;
        // A head shot is also a hit, so headShots stays within hits.
        if (head) ++tally->headShots;
        Statistics::Hit(weaponId, head);
    }
}

void BattleTally::PostReached(std::uint32_t life) {
    if (BattleTally* tally = Instance) tally->postLife_ = life;
}

void BattleTally::Died(std::uint32_t life, std::int32_t qiality) {
    BattleTally* tally = Instance;
    if (!tally) return;
    // The mark is used up by the one death it matches, which reaches neither kills nor Statistics.
    if (life == tally->postLife_) {
        tally->postLife_ = 0;
        return;
    }
    ++tally->kills;
    Statistics::Kill(qiality);
}

void BattleTally::Streak(int number) {
    if (Instance) Statistics::Streak(number);
}

}  // namespace zp
