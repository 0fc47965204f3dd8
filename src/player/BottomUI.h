#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class Player;
class PlayerBuff;

// The boost button bar of the battle screen: shield, infinite energy and the
// rotary gun. The first use of each is free (once per saved game); every
// later use needs a rewarded video, and the boost starts when it completes.
class BottomUI : public Component {
public:
    Ref<Button> infiniteEnergyButton;
    Ref<Button> gatlinButton;
    Ref<Button> shieldButton;
    Ref<Player> player;

    void OnShield();
    void OnGatlin();
    void OnInfiniteEnergy();

protected:
    void OnEnable() override;

private:
    // `firstUseSpent` is the saved flag of that boost.
    void Use(bool& firstUseSpent, PlayerBuff& buff, const char* videoPlacement);
};

}  // namespace zp
