#pragma once

#include "platform/core/SceneSingleton.h"

namespace zp {

// What the player did in the battle under way, for the summary a run
// prints: shots that left a weapon, blows that reached a zombie (head
// shots among them). It counts and decides nothing.
class BattleTally : public SceneSingleton<BattleTally> {
public:
    int level = 0;  // the level being played
    int shots = 0;
    int hits = 0;
    int headShots = 0;

    void Begin(int levelNumber);
    // Counted on the scene's tally, if the scene has one.
    static void Shot();
    static void Hit(bool head);
};

}  // namespace zp
