#include "player/UIShootMode.h"

#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/FireWeapon.h"
#include "player/Player.h"

namespace zp {

void UIShootMode::Awake() { ShootMode(zp::ShootMode::SingleShot); }

void UIShootMode::ShootMode(zp::ShootMode value) {
    shootModeChange.Raise(value);
    shoot = value;
}

void UIShootMode::OnEnable() {
    modeListener_ = shootModeChange.Add([this](zp::ShootMode mode) { OnShootModeChange(mode); });
    if (singleButton) singleListener_ = singleButton->onClick.Add([this] { OnChangeButtonClick(); });
    if (repeaterButton) repeaterListener_ = repeaterButton->onClick.Add([this] { OnChangeButtonClick(); });
    OnShootModeChange(shoot);
}

void UIShootMode::OnDisable() {
    shootModeChange.Remove(modeListener_);
    if (singleButton) singleButton->onClick.Remove(singleListener_);
    if (repeaterButton) repeaterButton->onClick.Remove(repeaterListener_);
    modeListener_ = singleListener_ = repeaterListener_ = 0;
}

void UIShootMode::OnChangeButtonClick() {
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
