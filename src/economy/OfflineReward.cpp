/*
 * Works out how many coins gathered between two visits and keeps that amount in the save together
 * with the time it was counted. Enabling reads the saved amount and moment, turns the gap into
 * coins through GetLevelCoins and Accrue, and holds the result in offlineCoins; disabling writes
 * it back through SavePending with the current time. Without a store no time counts as away and
 * nothing is saved.
 */
#include "economy/OfflineReward.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/ResourceManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "platform/core/Format.h"
#include "platform/core/Run.h"
#include "platform/storage/SaveStore.h"

namespace zp {

std::chrono::system_clock::time_point OfflineReward::CurTime() const { return Run::Get().Now(); }

std::chrono::system_clock::time_point OfflineReward::LastTime() const {
    const auto now = CurTime();
    SaveStore* store = SaveStore::Instance();
    return store ? store->GetDateTime(TimeKey, now) : now;
}

std::int32_t OfflineReward::OfflineCoins() {
    SaveStore* store = SaveStore::Instance();
    if (!store) return 0;
    const SaveStore::Check<std::int32_t> check = [](const std::int32_t& coins) -> std::optional<std::string> {
        if (coins < 0) return Format("{} pending coins is below 0", coins);
        return std::nullopt;
    };
    return store->Get<std::int32_t>(OfflineCoinsKey, 0, check);
}

std::int32_t OfflineReward::GetLevelCoins(int level) {
    const AllLevelConfig& levels = ResourceManager::GetAllLevelConfig();
    if (levels.levelInfos.empty()) return 0;
    // A level past the table plays the last one, and pays like it.
    int last = 1;
    // The rows need not be sorted, so the highest level is searched for. Starting at 1 keeps the
    // clamp bounds in order; with 30 as the highest, level 45 reads row 30 and level 0 reads row
    // 1.
    for (const LevelInfo& info : levels.levelInfos) last = std::max(last, info.level);
    const LevelInfo* info = levels.GetLevelInfo(std::clamp(level, 1, last));
    return info ? std::max(info->unitCoin, 0) : 0;
}

std::int64_t OfflineReward::SecondsBetween(std::chrono::system_clock::time_point from,
                                           std::chrono::system_clock::time_point to) {
    using namespace std::chrono;
    // In whole seconds: the difference of two far-apart ticks could overflow.
    return (floor<seconds>(to).time_since_epoch() - floor<seconds>(from).time_since_epoch()).count();
}

std::int32_t OfflineReward::Accrue(std::int32_t saved, std::int64_t secondsAway, std::int32_t unitCoin) {
    const std::int64_t seconds = std::clamp<std::int64_t>(secondsAway, 0, MAXSECONDS);
    const std::int64_t rate = std::max<std::int32_t>(unitCoin, 0);
    // At rate 4, 95 s away makes 9 full units, or 36 coins; with 50 saved that gives 86. The cap
    // is 4 * 14400 / 10 = 5760 and covers the saved part too, so 5750 saved ends at 5760.
    const std::int64_t pending = static_cast<std::int64_t>(std::max<std::int32_t>(saved, 0)) + rate * (seconds / 10);
    return static_cast<std::int32_t>(std::min(pending, rate * MAXSECONDS / 10));
}

void OfflineReward::OnEnable() {
    const std::int64_t away = SecondsBetween(LastTime(), CurTime());
    offlineCoins = Accrue(OfflineCoins(), away, GetLevelCoins(GameData::playerInfo.unlockLevel));
    if (!coinText && CoinManager::Instance) coinText = CoinManager::Instance->coinText;
    if (coinText) coinText->SetText(std::to_string(GameData::playerInfo.playerCoins));
}

// Writes back the member, so a change to the pending amount while enabled must reach offlineCoins,
// as SavePending does, or the old amount returns.
void OfflineReward::OnDisable() { SavePending(offlineCoins); }

void OfflineReward::SavePending(std::int32_t pending) {
    offlineCoins = pending;
    SaveStore* store = SaveStore::Instance();
    if (!store) return;
    // The amount and the moment belong together: both or neither.
    SaveStore::Batch batch;
    batch.Set(OfflineCoinsKey, offlineCoins);
    batch.SetDateTime(TimeKey, CurTime());
    store->Commit(batch);
}

}  // namespace zp
