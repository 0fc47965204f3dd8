#include "flow/Dialog.h"

#include "data/GameData.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/SoundManager.h"
#include "props/PropTooltip.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

void Dialog::Hide() { gameObject()->SetActive(false); }

void Dialog::EnableStep() {
    auto& ui = UIManager::Instance;
    // The props held stay held (only a battle's end empties the panel); a
    // drag under way ends with the covering dialog.
    if (ui->propTooltip) ui->propTooltip->CancelDrags();
    ObjectPoolManager::Instance->RecycleNotPower();
    SoundManager::Instance->StopGameBGM();
    GameData::canMove = false;
    scene().time().timeScale = 0.0f;
    ui->HideWordContentUI();
}

void Dialog::DisableStep() {
    GameData::canMove = true;
    scene().time().timeScale = 1.0f;
    auto& ui = UIManager::Instance;
    ui->ShowWordContentUI();
    // The music the opening stopped, when the battle goes on (a switch has
    // taken the battle panel away before it closes its dialogs).
    if (ui->gameUI && ui->gameUI->activeInHierarchy()) SoundManager::Instance->PlayGameBGM();
}

}  // namespace zp
