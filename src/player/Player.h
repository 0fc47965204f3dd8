#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace zp {

// The player at the post. Aiming, firing and weapon slots arrive with the
// weapons; for now it knows its hit points and how to leave a battle.
class Player : public Component {
public:
    static Player* Instance;

    std::int32_t hp = 0;
    std::int32_t maxHp = 0;

    // Hides the crosshair, puts the weapon and the player away, field of view 60.
    void ChangeToStart();
    // Hit points, coins and level from the saved record.
    void InitPlayer();
    void ShowCurrentCrosshair(bool show);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
