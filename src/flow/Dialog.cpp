/*
 * Freezes the battle while a dialog is open and releases it afterwards. The steps hang on enabling
 * and disabling the object, so Hide reaches DisableStep, or a subclass's version of it, simply by
 * deactivating.
 */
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
    if (ui->propTooltip) ui->propTooltip->PropTooltipReset();
    ObjectPoolManager::Instance->RecycleNotPower();
    SoundManager::Instance->StopGameBGM();
    GameData::canMove = false;
    // A subclass that needs timed waits has to raise the scale again after calling this step, as
    // LoserDialog does.
    scene().time().timeScale = 0.0f;
    ui->HideWordContentUI();
}

void Dialog::DisableStep() {
    GameData::canMove = true;
    scene().time().timeScale = 1.0f;
    UIManager::Instance->ShowWordContentUI();
}

}  // namespace zp
