#pragma once

#include "flow/Dialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class Button;
class GameObject;
class Player;
class Slider;
class Text;
class TryOutDialog;
class UnlockGun;
class WeaponManager;

// The level-passed dialog: the result of the battle, then (after 2 s) the
// ways on: the next level, or the start screen, on the way to which a
// weapon may be offered for a try-out or for unlocking. The reward video
// button is handled by the battle controller.
class WinDialog : public Dialog {
public:
    Ref<Slider> HPSlider;
    Ref<Text> headSoht;
    Ref<Text> defeat;
    Ref<Text> total;
    Ref<GameObject> effect;
    Ref<Button> startGameButton;
    Ref<Button> tripleButton;
    Ref<Button> nextLevel;
    Ref<Player> player;
    Ref<zp::TryOutDialog> tryOutDialog;
    Ref<zp::UnlockGun> unlockGun;
    Ref<zp::WeaponManager> weaponManager;

    void Show(int curLevel, float HPProportion, int headShot, int defeat);
    void OnNextLevel();
    // Leave to the start screen after a win.
    void ChangeScene();
    // Offers `id` for a try-out, unless it is unlocked meanwhile.
    void TryWeapon(int id);

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    Routine ShowButtons();
};

}  // namespace zp
