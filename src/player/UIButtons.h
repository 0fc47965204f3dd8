#pragma once

#include "data/WeaponType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/SelectType.h"

namespace zp {

class Button;
class SoundManager;
class WeaponManager;
class WeaponSelect;

// The weapon screen's button bar: the three category buttons (shotguns,
// handguns, rifles) and the start button.
class UIButtons : public Component {
public:
    Ref<Button> meleeAttackGroup, singlePointHigh, fusillade, startGame;
    Ref<zp::WeaponSelect> weaponSelect;
    Ref<zp::WeaponManager> weaponManager;
    Ref<zp::SoundManager> soundManager;

    // Each opens its category with the saved weapon of that kind shown, or
    // closes it when it is open; the shotgun and handgun lists only once the
    // tutorial has handed those weapons out, all of them only after the
    // first battle's guide.
    void OnMeleeAttackGroupClick();
    void OnSinglePointHighClick();
    void OnFusillade();
    // Begins the battle through the weapon screen, which shuts an open list
    // and arms the weapons picked.
    void OnStartGame();

protected:
    void OnEnable() override;

private:
    void OpenCategory(bool allowed, SelectType type, int weaponId);
    // The tutorial's flag for the kind (the guided level-2 battle hands the
    // handgun and the shotgun out), or an unlocked weapon of that kind.
    static bool HandedOut(bool flag, WeaponType kind);
};

}  // namespace zp
