/*
 * Counts shots, hits and kills for the current battle and measures its time from Begin or Resume
 * to Stop. The static calls do nothing without an Instance, so callers need no check of their own.
 */
#include "flow/BattleTally.h"

#include "data/Statistics.h"
#include "platform/core/Scene.h"
#include "zombies/Zombie.h"

namespace zp {

void BattleTally::Begin(int levelNumber) {
    level = levelNumber;
    shots = hits = headShots = kills = 0;
    clockFrom_ = scene().time().time;
    running_ = true;
}

void BattleTally::Stop() {
    // A second stop adds no time: after the pass zoom's Stop, End calls it again and running_ is
    // already false.
    if (running_) Statistics::Played(scene().time().time - clockFrom_);
    running_ = false;
}

void BattleTally::End(bool passed) {
    Stop();
    if (passed) Statistics::LevelPassed();
    Statistics::Save();
}

void BattleTally::Resume() {
    clockFrom_ = scene().time().time;
    running_ = true;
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
        if (head) ++tally->headShots;
        Statistics::Hit(weaponId, head);
    }
}

void BattleTally::PostReached(const Zombie& zombie) {
    if (BattleTally* tally = Instance) {
        tally->postZombie_ = &zombie;
        tally->postLife_ = zombie.Life();
    }
}

void BattleTally::Died(const Zombie& zombie) {
    BattleTally* tally = Instance;
    if (!tally) return;
    // The address alone would also match the same object in a later life, so Life must agree too
    // before a death is left out of the kills.
    if (&zombie == tally->postZombie_ && zombie.Life() == tally->postLife_) {
        tally->postZombie_ = nullptr;
        return;
    }
    ++tally->kills;
    Statistics::Kill(zombie.qiality);
}

void BattleTally::Streak(int number) {
    if (Instance) Statistics::Streak(number);
}

}  // namespace zp
