#pragma once

#include <string>

#include "flow/Dialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class Button;
class LevelImageInfo;
class MonsterManager;
class ParticleSystem;
class Player;
class Slider;
class Text;
class TryOutDialog;
class UnlockGun;
class WeaponManager;

// The level-lost dialog: how many zombies were left, a revive for a video
// at once, and after 2 s the ways out (start screen, weapon screen); the
// way to the start screen may pass a weapon offer.
class LoserDialog : public Dialog {
public:
    Ref<Button> continueGame;
    Ref<Button> resurgence;
    Ref<Button> upWeapon;
    Ref<zp::LevelImageInfo> levelImageInfo;
    Ref<Slider> slider;
    Ref<Text> text;
    Ref<Player> player;
    Ref<ParticleSystem> hurt1, hurt2, hurt3;
    Event<LoserDialog> lookVideo;  // raised after a revive
    Ref<MonsterManager> monsterManager;
    Ref<zp::TryOutDialog> tryOutDialog;
    Ref<zp::UnlockGun> unlockGun;

    void ShowLoserDialog(int curLevel, float gameProgress);
    void OnLookVideo();
    void Resurgence();
    void OnUpWeapon();
    // Leave after a loss.
    void OnContinueGame();
    // Offers a random locked weapon for a try-out, or leaves when none is left.
    void TryWeapon(WeaponManager* weaponManager);

    // "Zombies left: 25%" (or its Chinese form): the share of zombies left.
    static std::string SurplusText(float gameProgress, bool chinese);

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    Routine ShowButtons();
};

}  // namespace zp
