#pragma once

#include "data/WeaponConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace zp {

// Start-up: loads the weapon table, restores the saved progress, makes sure
// a sound manager exists and asks the host for the splash advertisement.
// The scene creates it first, so its Awake runs before any other.
class GameAwake : public Component {
public:
    Template soundManager;            // copied when no sound manager exists yet
    AllWeaponConfig allWeaponConfig;  // the table as shipped; default when nothing is saved

protected:
    void Awake() override;
};

}  // namespace zp
