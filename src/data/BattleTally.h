#pragma once

#include <cstdint>

#include "platform/core/SceneSingleton.h"

namespace zp {

// What the player did in the battle under way, for the summary a run
// prints: shots that left a weapon, blows that reached a zombie (head
// shots among them), zombies killed. Each count also goes to the player's
// statistics (data/Statistics), which End writes to the save. It decides
// nothing in the battle; Running tells whether the battle is still undecided.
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
    // The battle is decided: the time played goes to the statistics, a
    // passed level is counted, and the statistics are saved.
    void End(bool passed);
    // The battle is left (a screen switch, the game closed): its time is
    // kept and saved; a battle left undecided stays so.
    void Leave();
    // "won", "lost", or "playing" while the last battle begun is undecided;
    // kept after its dialog is left.
    const char* Result() const;
    // A revived player fights on: the battle's clock runs again.
    void Resume();
    // A battle under way and not decided yet (again after a revive).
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
    enum class Outcome { Playing, Won, Lost };
    Outcome outcome_ = Outcome::Playing;
    std::uint32_t postLife_ = 0;  // the life the post is ending; 0 for none
};

}  // namespace zp
