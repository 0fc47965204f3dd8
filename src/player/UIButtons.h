#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;

// The start buttons of the start panel and the weapon screen.
class UIButtons : public Component {
public:
    Ref<Button> startGame;

    // Arms the weapons, then begins the battle through the hub.
    void OnStartGame();

protected:
    void OnEnable() override;

private:
};

}  // namespace zp
