#pragma once

#include "platform/core/Component.h"

namespace zp {

// What a level run sets up before its first battle, through the game's own
// progress (written to the save as a player's would be): the level it starts
// from, and the strongest rifle of the weapon table at its top upgrade level
// in the rifle slot.
void StartBotAtLevel(int level);
// The rifle's id, or 0 when the table has none.
int ArmBotWithBestRifle();
// The player record at the player table's top level (the most hit points).
void RaiseBotToTopPlayerLevel();
// The player's hit points back to full, in a battle.
void RefillBotHitPoints();

// Keeps the player's hit points full: refilled after every physics step, so
// only what arrives within one step can take them.
class BotHealer : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;

protected:
    void FixedUpdate() override { RefillBotHitPoints(); }
};

}  // namespace zp
