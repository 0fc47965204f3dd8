#pragma once

#include "flow/Dialog.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class Player;

// Interrupts a battle: while it is open the battle stands still (time scale
// 0, aiming locked, the crosshair hidden); continue goes on where it
// stopped, leave returns to the start screen.
class PauseDialog : public Dialog {
public:
    Ref<Button> continueButton;
    Ref<Button> leaveButton;
    Ref<Player> player;

    void Show();
    void Hide();
    void OnContinueButtonClick();
    void OnLeaveButtonClick();

    bool IsOpen() const;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    // The time scale the battle had when the dialog opened: continuing
    // during the pass animation's half speed keeps the half speed.
    float resumeScale_ = 1.0f;
};

}  // namespace zp
