#include "waves/MonsterManager.h"

namespace zp {

MonsterManager* MonsterManager::Instance = nullptr;

void MonsterManager::Awake() { Instance = this; }

void MonsterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MonsterManager::StartGame() { canCreate = true; }

void MonsterManager::StartFightZombie() {}

void MonsterManager::RecycleAllZombie() {}

void MonsterManager::DateRest() {
    isPause = false;
    canCreate = false;
}

}  // namespace zp
