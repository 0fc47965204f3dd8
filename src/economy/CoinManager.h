#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class CoinText;
class LevelManager;

// Counts the coins of a battle, keeps the coin counter on screen, and writes
// every gain straight into the saved player record. Coins stop at the
// largest value the save holds and never go below 0.
class CoinManager : public SceneSingleton<CoinManager> {
public:
    Ref<CoinText> coinText;        // the coin counter
    Ref<LevelManager> levelManager;  // taken at creation
    std::int32_t shotHead = 0;     // coins from head shots this battle
    std::int32_t battleCoins = 0;  // head-shot coins that arrived this battle, kept past the win for the run summary
    std::int32_t coinNumber = 0;   // shown by the counter

    std::int32_t CoinNumber() const { return coinNumber; }
    // Stores the number and shows it in the counter.
    void CoinNumber(std::int32_t value);

    // The counter shows the saved coins; the head-shot tally starts again.
    void StartStatistical();
    // Coins a head-shot kill pays on the current level (0 without a level).
    std::int32_t GetHeadShotCoin() const;
    // One head-shot coin arrived at the counter: credit and save at once.
    void OnShot();
    // Coins for winning the current level (0 without a level).
    std::int32_t GetLevelDefeatCoin() const;
    // The level is won: its coins are credited and saved, the head-shot tally starts again.
    void PassLevel();

protected:
    void Awake() override;
    void OnEnable() override { StartStatistical(); }
};

}  // namespace zp
