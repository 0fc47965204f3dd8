/*
 * Turns a finished video into a lasting unlock, then requests the start screen and sets the time
 * scale to 1.
 */
#include "shop/UnlockGun.h"

#include "data/GameData.h"
#include "flow/SceneChangeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {

void UnlockGun::OnVideoSucced() {
    GameData::AddUnlockWpeaon(id);
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
    scene().time().timeScale = 1.0f;
}

}  // namespace zp
