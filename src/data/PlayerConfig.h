#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// One player level; the saved playerLevel starts at 101.
struct PlayerConfig {
    std::int32_t ID = 0;
    std::int32_t HP = 0;                // maximum hit points (hearts) at this level
    std::int32_t consumptionCoins = 0;  // price of the next player level; not read by the game
};

template <typename V>
void VisitFields(PlayerConfig& r, V&& v) {
    v("ID", r.ID);
    v("HP", r.HP);
    v("consumptionCoins", r.consumptionCoins);
}

// The player searches this table itself (last row whose ID matches).
struct AllPlayerConfig {
    std::vector<PlayerConfig> playerConfigs;
};

template <typename V>
void VisitFields(AllPlayerConfig& r, V&& v) {
    v("playerConfigs", r.playerConfigs);
}

}  // namespace zp
