#include "economy/CoinManager.h"

#include "data/CheckedNumbers.h"
#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelManager.h"

namespace zp {

std::int32_t CoinManager::GetHeadShotCoin() const {
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    return level ? level->headshotCoin : 0;
}

void CoinManager::OnShot() {
    // Looked up anew for each use, as the level may change in between.
    // Coins stop at the largest value the save holds.
    shotHead = AddSaturating(shotHead, GetHeadShotCoin());
    battleCoins = AddSaturating(battleCoins, GetHeadShotCoin());
    GameData::playerInfo.playerCoins = AddSaturating(GameData::playerInfo.playerCoins, GetHeadShotCoin());
    GameData::SavePlayerData();
}

std::int32_t CoinManager::GetLevelDefeatCoin() const {
    const LevelInfo* level = LevelManager::Instance->GetLevel();
    return level ? level->levelCoin : 0;
}

void CoinManager::PassLevel() {
    GameData::playerInfo.playerCoins = AddSaturating(GameData::playerInfo.playerCoins, GetLevelDefeatCoin());
    GameData::SavePlayerData();
    shotHead = 0;
}

}  // namespace zp
