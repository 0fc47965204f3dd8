#pragma once

#include <cstdint>

#include "platform/core/SceneSingleton.h"

namespace zp {

class Zombie;

// What the player did in the battle under way, for the summary a run
// prints: shots that left a weapon, blows that reached a zombie (head
// shots among them), zombies killed. Each count also goes to the player's
// statistics (data/Statistics), which End writes to the save. It decides
// nothing in the battle.
class BattleTally : public SceneSingleton<BattleTally> {
public:
    int level = 0;  // the level being played
    int shots = 0;
    int hits = 0;
    int headShots = 0;
    int kills = 0;  // zombies the player killed; one that reached the post is none

    void Begin(int levelNumber);
    // The battle's clock stops (the pass zoom): its time goes to the statistics.
    void Stop();
    // The battle is decided (or left): the time played goes to the
    // statistics, a passed level is counted, and the statistics are saved.
    void End(bool passed);
    // A revived player fights on: the battle's clock runs again.
    void Resume();
    bool Running() const { return running_; }

    // Counted on the scene's tally, if the scene has one.
    static void Shot(std::int32_t weaponId);
    static void Hit(std::int32_t weaponId, bool head);
    // Told before the post kills the zombie: that death is no kill.
    static void PostReached(const Zombie& zombie);
    static void Died(const Zombie& zombie);
    static void Streak(int number);

private:
    double clockFrom_ = 0;  // game time the clock last started
    bool running_ = false;
    const Zombie* postZombie_ = nullptr;  // the zombie the post is killing, and its life
    std::uint32_t postLife_ = 0;
};

}  // namespace zp
