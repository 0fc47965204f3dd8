#include "player/UIButtons.h"

#include "flow/UIManager.h"
#include "platform/ui/Button.h"
#include "shop/WeaponManager.h"

namespace zp {

void UIButtons::OnEnable() {
    if (startGame) startListener_ = startGame->onClick.Add([this] { OnStartGame(); });
}

void UIButtons::OnDisable() {
    if (startGame) startGame->onClick.Remove(startListener_);
    startListener_ = 0;
}

void UIButtons::OnStartGame() {
    WeaponManager::Instance->InitWeapon();
    UIManager::Instance->StartGame();
}

}  // namespace zp
