#include "waves/ObjectPoolManager.h"

namespace zp {

ObjectPoolManager* ObjectPoolManager::Instance = nullptr;

void ObjectPoolManager::Awake() { Instance = this; }

void ObjectPoolManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPoolManager::RecycleAll() {}

}  // namespace zp
