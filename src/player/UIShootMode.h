#pragma once

#include "data/WeaponType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class Image;
class Player;

class UIShootMode;
using ShootModeChange = Event<UIShootMode, zp::ShootMode>;

// The battle HUD's single/repeater switch; it holds the current mode.
class UIShootMode : public Component {
public:
    Ref<Button> singleButton, repeaterButton;
    Ref<Image> singleShot, repeaterShot;  // the two faces of the switch
    Ref<Player> player;
    ShootModeChange shootModeChange;
    // SingleShot from creation on, not from the switch's first activation:
    // the player sets the mode for its weapon before the battle panel wakes.
    zp::ShootMode shoot = zp::ShootMode::SingleShot;

    zp::ShootMode ShootMode() const { return shoot; }
    // Raises shootModeChange with the new value, then stores it.
    void ShootMode(zp::ShootMode value);

    // The flame weapon stays in repeater mode; otherwise the mode toggles.
    void OnChangeButtonClick();
    void OnShootModeChange(zp::ShootMode mode);

protected:
    void OnEnable() override;
};

}  // namespace zp
