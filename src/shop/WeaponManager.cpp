#include "shop/WeaponManager.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/WeaponLevelConfig.h"
#include "platform/core/Scene.h"
#include "player/Player.h"

namespace zp {

void WeaponManager::InitWeapon() { InitPlyerWeapon(); }

void WeaponManager::InitWeaponID() {
    handgunID = GameData::playerInfo.selectHandgunID;
    rifleID = GameData::playerInfo.selectRifeID;
    scaterID = GameData::playerInfo.selectScatterID;
}

WeaponConfig WeaponManager::GetWeaponConfig(int id) {
    const WeaponConfig* row = GameData::allWeaponConfig.GetWeaponConfig(id);
    return row ? *row : WeaponConfig{};
}

WeaponConfig WeaponManager::GetLevelWeaponInfo(int id) {
    WeaponConfig config = GetWeaponConfig(id);
    const WeaponLevelConfig* level =
        ResourceManager::GetAllWeaponLevelConfig().GetWeaponLevelConfig(id, config.powerLevel);
    if (level) {
        config.attack = level->hurt;
        config.bulletCount = level->bulletTotal;
        config.reloadButtletTime = level->replaceBulletClipTime;
        config.upLevelCoins = level->consumptionCoins;
    }
    return config;
}

void WeaponManager::UnlockWeapon(WeaponType weaponType, int id) {
    // The weapon screen's slot pictures follow the record when it is shown.
    switch (weaponType) {
        case WeaponType::Shoots: GameData::playerInfo.selectRifeID = id; break;
        case WeaponType::HighHurt: GameData::playerInfo.selectHandgunID = id; break;
        case WeaponType::MeleeAttackGroup: GameData::playerInfo.selectScatterID = id; break;
        default: break;
    }
}

void WeaponManager::InitPlyerWeapon() {
    // The player publishes itself on its first battle, which begins right after this.
    Player* player = Player::Instance ? Player::Instance : scene().FindObjectOfType<Player>();
    if (!player) return;
    InitWeaponID();
    player->ClearWeapon();
    for (int id : {rifleID, handgunID, scaterID, kRotaryGunID}) player->AddWeapon(id);
    for (int id : {handgunID, rifleID, scaterID}) player->InitWeapon(GetLevelWeaponInfo(id));
    // The rotary gun of the boost has no saved level of its own: its table row.
    player->InitWeapon(GetLevelWeaponInfo(kRotaryGunID));
    GameData::tryWeapon = 0;
}

}  // namespace zp
