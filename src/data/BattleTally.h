#pragma once

#include <cstdint>

#include "platform/core/SceneSingleton.h"

namespace zp {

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
    // The battle is decided (or left): the time played goes to the
    // statistics, a passed level is counted, and the statistics are saved.
    void End(bool passed);
    // A revived player fights on: the battle's clock runs again.
    void Resume();
    bool Running() const { return running_; }

    // Counted on the scene's tally, if the scene has one.
    static void Shot(std::int32_t weaponId);
    static void Hit(std::int32_t weaponId, bool head);
    // A zombie is told by its life number (Zombie::Life), which no other
    // life of any zombie shares. Told before the post kills the zombie: that
    // death is no kill.
    static void PostReached(std::uint32_t life);
    static void Died(std::uint32_t life, std::int32_t qiality);
    static void Streak(int number);

private:
    double clockFrom_ = 0;  // game time the clock last started
    bool running_ = false;
    std::uint32_t postLife_ = 0;  // the life the post is ending; 0 for none
};

}  // namespace zp
