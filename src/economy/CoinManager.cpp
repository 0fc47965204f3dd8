/*
 * Pays coins into the player record and keeps the on-screen number in step with it.
 * StartStatistical loads the counter and zeroes the battle tallies, OnShot adds to tallies,
 * counter and record together, and PassLevel credits the win and reloads the counter. Amounts come
 * from the current level's row.
 */
#include "economy/CoinManager.h"

#include <string>

#include "data/BattleTally.h"
#include "data/CheckedNumbers.h"
#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "data/Statistics.h"
#include "economy/CoinText.h"

namespace zp {

void CoinManager::Awake() { levelManager = LevelManager::Instance; }

void CoinManager::CoinNumber(std::int32_t value) {
    coinNumber = value;
    if (coinText) coinText->SetText(std::to_string(value));
}

void CoinManager::StartStatistical() {
    CoinNumber(GameData::playerInfo.playerCoins);
    shotHead = 0;
    battleCoins = 0;
}

std::int32_t CoinManager::GetHeadShotCoin() const {
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    return level ? level->headshotCoin : 0;
}

void CoinManager::OnShot() {
    // Looked up anew for each use, as the level may change in between.
    shotHead = AddSaturating(shotHead, GetHeadShotCoin());
    // Grows in step with shotHead, but PassLevel clears that one and leaves this one standing.
    battleCoins = AddSaturating(battleCoins, GetHeadShotCoin());
    CoinNumber(AddSaturating(coinNumber, GetHeadShotCoin()));
    GameData::playerInfo.playerCoins = AddSaturating(GameData::playerInfo.playerCoins, GetHeadShotCoin());
    Statistics::CoinsEarned(GetHeadShotCoin());
    GameData::SavePlayerData();
    // A coin still flying when the battle was decided: the battle's save is done.
    if (!BattleTally::Instance || !BattleTally::Instance->Running()) Statistics::Save();
}

std::int32_t CoinManager::GetLevelDefeatCoin() const {
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    return level ? level->levelCoin : 0;
}

void CoinManager::PassLevel() {
    GameData::playerInfo.playerCoins = AddSaturating(GameData::playerInfo.playerCoins, GetLevelDefeatCoin());
    Statistics::CoinsEarned(GetLevelDefeatCoin());
    GameData::SavePlayerData();
    // Read back from the record instead of adding to coinNumber, so the counter ends on the
    // credited total, capped or not.
    CoinNumber(GameData::playerInfo.playerCoins);
    shotHead = 0;
}

}  // namespace zp
