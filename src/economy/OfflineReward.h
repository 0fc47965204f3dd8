#pragma once

#include <chrono>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class CoinText;

// Coins that accrue while the player is away from the start screen, at the
// furthest unlocked level's rate (`unitCoin` per 10 s), for at most four
// hours. Opening the start screen adds the time away to the pending amount;
// closing it saves the amount and the moment.
class OfflineReward : public Component {
public:
    static constexpr std::int64_t MAXSECONDS = 14400;
    static constexpr const char* TimeKey = "time";
    static constexpr const char* OfflineCoinsKey = "OfflineCoins";

    Ref<zp::CoinText> coinText;  // the start screen's coin counter
    std::int32_t offlineCoins = 0;  // pending while the start screen is open

    std::chrono::system_clock::time_point CurTime() const;
    // The saved moment the start screen was last left (now when there is none).
    std::chrono::system_clock::time_point LastTime() const;
    // The saved pending amount (0 when there is none).
    static std::int32_t OfflineCoins();
    // unitCoin of that level's row; past the table the last level's.
    static std::int32_t GetLevelCoins(int level);

    // The pending amount after `secondsAway` with `saved` already pending:
    // whole 10-s units of at most MAXSECONDS (a negative absence, a clock
    // set back, counts as none), the sum cut to four hours' worth.
    static std::int32_t Accrue(std::int32_t saved, std::int64_t secondsAway, std::int32_t unitCoin);
    // Whole seconds from `from` to `to`, without overflow whatever the two are.
    static std::int64_t SecondsBetween(std::chrono::system_clock::time_point from,
                                       std::chrono::system_clock::time_point to);

    // Saves `pending` as the amount waiting, with the moment, and keeps it.
    void SavePending(std::int32_t pending);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zp
