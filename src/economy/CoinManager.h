#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace zp {

// Counts the coins earned in a battle.
class CoinManager : public Component {
public:
    static CoinManager* Instance;

    std::int32_t battleCoins = 0;

    // Starts the coin tally of a battle.
    void StartStatistical() { battleCoins = 0; }

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

inline CoinManager* CoinManager::Instance = nullptr;

}  // namespace zp
