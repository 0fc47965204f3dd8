/*
 * Counts updates while the battle screen is active and fills the prop panel on the sixtieth;
 * leaving that screen resets the count for the next battle.
 */
#include "app/PropsForPictures.h"

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "props/PropTooltip.h"

namespace zp {

void PropsForPictures::Update() {
    UIManager* ui = UIManager::Instance.get();
    const bool inBattle = ui && ui->gameUI && ui->gameUI->activeInHierarchy();
    if (!inBattle) {
        framesInBattle_ = 0;
        return;
    }
    // The count runs on past 60, so the panel is filled once and a missing one is not tried again.
    if (++framesInBattle_ != kDelayFrames) return;
    PropTooltip* panel = ui->propTooltip.Get();
    if (!panel) return;
    for (int copy = 0; copy < 2; ++copy) {
        panel->AddBlackHoleUI();
        panel->AddFrozenUI();
        panel->AddMarshUI();
        panel->AddMolotovUI();
        panel->AddpowerGridUI();
        panel->AddCylindricalPileUI();
    }
}

}  // namespace zp
