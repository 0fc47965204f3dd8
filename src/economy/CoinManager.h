#pragma once

#include <cstdint>

#include "platform/core/SceneSingleton.h"

namespace zp {

// Counts the coins earned in a battle and writes every gain straight into
// the saved player record.
class CoinManager : public SceneSingleton<CoinManager> {
public:
    std::int32_t battleCoins = 0;
    std::int32_t shotHead = 0;  // coins from head shots this battle

    // Starts the coin tally of a battle.
    void StartStatistical() {
        battleCoins = 0;
        shotHead = 0;
    }
    // Coins a head-shot kill pays on the current level (0 without a level).
    std::int32_t GetHeadShotCoin() const;
    // One head-shot coin arrived at the counter: credit and save at once.
    void OnShot();
    // Coins for winning the current level (0 without a level).
    std::int32_t GetLevelDefeatCoin() const;
    // The level is won: its coins are credited and saved, the head-shot tally starts again.
    void PassLevel();
};

}  // namespace zp
