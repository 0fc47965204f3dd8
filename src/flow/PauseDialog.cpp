/*
 * Show and Hide only switch the object on and off; the work hangs on the enable and disable steps,
 * so closing the dialog by any other route restores the time scale as well.
 */
#include "flow/PauseDialog.h"

#include "flow/SceneChangeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "player/Player.h"

namespace zp {

void PauseDialog::Show() { gameObject()->SetActive(true); }

void PauseDialog::Hide() { gameObject()->SetActive(false); }

bool PauseDialog::IsOpen() const { return gameObject()->activeInHierarchy(); }

void PauseDialog::OnContinueButtonClick() { Hide(); }

void PauseDialog::OnLeaveButtonClick() { SceneChangeManager::Instance->LoadScene(GameType::StartScene); }

void PauseDialog::EnableStep() {
    const float scale = scene().time().timeScale;
    // Read before the base step, while the battle's own scale still stands. A scale of 0 is kept
    // as 1, so closing never restores a standstill.
    resumeScale_ = scale > 0.0f ? scale : 1.0f;
    Dialog::EnableStep();
    if (player) player->ShowCurrentCrosshair(false);
    if (continueButton) WhileEnabled(continueButton->onClick.Connect([this] { OnContinueButtonClick(); }));
    if (leaveButton) WhileEnabled(leaveButton->onClick.Connect([this] { OnLeaveButtonClick(); }));
}

void PauseDialog::DisableStep() {
    Dialog::DisableStep();
    // After the base step, so this value is the last one written: opened at 0.5, the battle goes
    // on at 0.5.
    scene().time().timeScale = resumeScale_;
    if (player) player->ShowCurrentCrosshair(true);
}

}  // namespace zp
