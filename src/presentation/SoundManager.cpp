#include "presentation/SoundManager.h"

namespace zp {

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::Awake() { Instance = this; }

void SoundManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace zp
