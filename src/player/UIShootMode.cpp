/*
 * Keeps the fire mode and the switch's two faces in step. A click goes through the ShootMode
 * setter, whose event reaches OnShootModeChange while the component is enabled; OnEnable calls
 * that handler once itself to catch up with earlier changes.
 */
#include "player/UIShootMode.h"

#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/FireWeapon.h"
#include "player/Player.h"

namespace zp {

// Handlers run while the old mode is still stored, so they must use the value passed to them and
// not ShootMode().
void UIShootMode::ShootMode(zp::ShootMode value) {
    shootModeChange.Raise(value);
    shoot = value;
}

void UIShootMode::OnEnable() {
    WhileEnabled(shootModeChange.Connect([this](zp::ShootMode mode) { OnShootModeChange(mode); }));
    if (singleButton) WhileEnabled(singleButton->onClick.Connect([this] { OnChangeButtonClick(); }));
    if (repeaterButton) WhileEnabled(repeaterButton->onClick.Connect([this] { OnChangeButtonClick(); }));
    // The face shows whatever the player chose before the battle panel woke.
    OnShootModeChange(shoot);
}

void UIShootMode::OnChangeButtonClick() {
    // Returning here also leaves the click out of the count reported below. With no player set,
    // the mode toggles.
    if (player && dynamic_cast<FireWeapon*>(player->GetCurWeapon())) return;
    ShootMode(shoot == zp::ShootMode::SingleShot ? zp::ShootMode::RepeaterShot : zp::ShootMode::SingleShot);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDChangeShootModeCount);
}

void UIShootMode::OnShootModeChange(zp::ShootMode mode) {
    const bool repeater = mode == zp::ShootMode::RepeaterShot;
    if (repeaterShot) repeaterShot->SetEnabled(repeater);
    if (singleShot) singleShot->SetEnabled(!repeater);
}

}  // namespace zp
