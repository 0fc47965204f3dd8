#include "player/Player.h"

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/ResourceManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace zp {

Player* Player::Instance = nullptr;

void Player::Awake() { Instance = this; }

void Player::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Player::ChangeToStart() {
    ShowCurrentCrosshair(false);
    gameObject()->SetActive(false);
    if (Camera::main) Camera::main->fieldOfView = 60.0f;
}

void Player::InitPlayer() {
    // The last record whose ID equals the saved player level.
    const PlayerConfig* config = nullptr;
    for (const PlayerConfig& row : ResourceManager::GetAllPlayerConfig().playerConfigs) {
        if (row.ID == GameData::playerInfo.playerLevel) config = &row;
    }
    maxHp = config ? config->HP : 0;
    hp = maxHp;
}

void Player::ShowCurrentCrosshair(bool) {}

}  // namespace zp
