#include "player/UIButtons.h"

#include "flow/UIManager.h"
#include "platform/ui/Button.h"
#include "shop/WeaponManager.h"

namespace zp {

void UIButtons::OnEnable() {
    if (startGame) WhileEnabled(startGame->onClick.Connect([this] { OnStartGame(); }));
}

void UIButtons::OnStartGame() {
    WeaponManager::Instance->InitWeapon();
    UIManager::Instance->StartGame();
}

}  // namespace zp
