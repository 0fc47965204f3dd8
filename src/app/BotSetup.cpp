/*
 * Sets up a bot run by writing the start level, the strongest shooting weapon and the player level
 * into the shared GameData, then calling its save. The refill works on the live player instead and
 * does nothing unless that player is active, alive and below the hit points of its level.
 */
#include "app/BotSetup.h"

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "data/PlayerConfig.h"
#include "data/ResourceManager.h"
#include "data/WeaponConfig.h"
#include "data/WeaponLevelConfig.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"

namespace zp {

void StartBotAtLevel(int level) {
    LevelManager* levels = LevelManager::Instance;
    const int playable = levels ? levels->PlayableLevel(level) : level;
    GameData::playerInfo.unlockLevel = playable;
    if (levels) levels->CurLevel(playable);
    GameData::SavePlayerData();
}

int ArmBotWithBestRifle() {
    const AllWeaponLevelConfig& levels = ResourceManager::GetAllWeaponLevelConfig();
    // Starting at -1 lets a weapon with zero hurt be chosen; on a tie the earlier weapon stays.
    int best = 0, bestLevel = 0, bestHurt = -1;
    for (const WeaponConfig& weapon : GameData::allWeaponConfig.weaponConfigs) {
        if (weapon.weaponType != WeaponType::Shoots) continue;
        // Its top upgrade level: the highest the level table has for it.
        int top = 0, hurt = weapon.attack;
        for (const WeaponLevelConfig& row : levels.weaponLevelConfigs) {
            // Rows may come in any order: levels 1, 3, 2 with hurt 10, 22, 15 leave top 3 and hurt
            // 22. A weapon without rows keeps its base attack and top 0, so its powerLevel is not
            // touched below.
            if (row.id == weapon.id && row.levelID >= top) {
                top = row.levelID;
                hurt = row.hurt;
            }
        }
        if (hurt > bestHurt) {
            best = weapon.id;
            bestLevel = top;
            bestHurt = hurt;
        }
    }
    if (best == 0) return 0;
    GameData::AddUnlockWpeaon(best);
    if (WeaponConfig* row = GameData::allWeaponConfig.GetWeaponConfig(best); row && bestLevel > 0) {
        row->powerLevel = bestLevel;
    }
    GameData::playerInfo.selectRifeID = best;
    GameData::SaveData();
    return best;
}

void RaiseBotToTopPlayerLevel() {
    int top = 0, most = -1;
    for (const PlayerConfig& row : ResourceManager::GetAllPlayerConfig().playerConfigs) {
        // The row with the most HP wins, whatever its ID.
        if (row.HP > most) {
            most = row.HP;
            top = row.ID;
        }
    }
    if (top == 0) return;
    GameData::playerInfo.playerLevel = top;
    GameData::SavePlayerData();
    if (Player* player = Player::Instance) player->RestHP();
}

void RefillBotHitPoints() {
    Player* player = Player::Instance;
    // Zero hit points are left alone, so a refill cannot undo a death.
    if (!player || !player->gameObject()->activeInHierarchy() || player->HP() <= 0) return;
    const PlayerConfig* config = player->GetPlayerConfig(GameData::playerInfo.playerLevel);
    if (config && player->HP() < config->HP) player->RestHP();
}

}  // namespace zp
