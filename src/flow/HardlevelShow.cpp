/*
 * Checks the current level at every update and touches the badge only when its state has to
 * change, as on going from level 24 to 25.
 */
#include "flow/HardlevelShow.h"

#include "data/LevelManager.h"
#include "platform/core/GameObject.h"

namespace zp {

void HardlevelShow::Update() {
    if (!hardImage) return;
    const bool hard = IsHard(LevelManager::Instance->CurLevel());
    if (hardImage->activeSelf() != hard) hardImage->SetActive(hard);
}

}  // namespace zp
