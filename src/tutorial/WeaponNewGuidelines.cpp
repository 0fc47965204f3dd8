#include "tutorial/WeaponNewGuidelines.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shop/WeaponInfo.h"
#include "shop/WeaponManager.h"
#include "tutorial/GuideMask.h"

namespace zp {
namespace {

constexpr float kDiameter = 83.0f;

Vector2 LocalPosition(const Ref<RectTransform>& rect) { return rect ? rect->ScreenPosition() : Vector2{}; }

// The rifle the rifle button opens the upgrade panel on: a rifle lent for
// the next battle stands in the slot until then.
int GuidedRifle() {
    const int lent = GameData::tryWeapon;
    if (lent != 0 && !GameData::HaveWeapon(lent) &&
        WeaponManager::SlotKind(WeaponManager::GetWeaponType(lent)) == WeaponType::Shoots) {
        return lent;
    }
    return GameData::playerInfo.selectRifeID;
}

}  // namespace

Vector4 WeaponNewGuidelines::Center() const { return GuideCenter(material); }
void WeaponNewGuidelines::Center(Vector4 value) { GuideCenter(material, value); }
float WeaponNewGuidelines::CircleDiameter() const { return GuideDiameter(material); }
void WeaponNewGuidelines::CircleDiameter(float value) { GuideDiameter(material, value); }

void WeaponNewGuidelines::OnEnable() {
    const Guidance& done = GameData::playerInfo.guidance;
    if (!done.startGame || done.upWeapon || GameData::playerInfo.playerCoins <= kCoins) return;
    // The guide waits for a press on the upgrade button: with a rifle at its
    // top level or a lent one that button does nothing, and the locked
    // screen would never let go. The guide then waits for a rifle it can upgrade.
    if (!WeaponInfo::Upgradable(GuidedRifle())) return;
    ShowUpWeaponGuide();
}

void WeaponNewGuidelines::OnDisable() {
    // The start screen is left with the guide unfinished: the flag stays
    // unset and the guide runs again the next time; the buttons work meanwhile.
    if (stage_ == Stage::None) return;
    SetOtherButtons(true);
    rifleClick_.Disconnect();
    upgradeClick_.Disconnect();
    if (mask) mask->SetEnabled(false);
    if (finger) finger->gameObject()->SetActive(false);
    stage_ = Stage::None;
}

void WeaponNewGuidelines::ShowUpWeaponGuide() {
    // The guide can start again on a later enable; without this, the handler would be added a
    // second time and run twice per raise.
    uplevelGuide.RemoveAll();
    uplevelGuide.Add([this] { OnUplevelGude(); });
    uplevelGuide.Raise();
}

void WeaponNewGuidelines::SetOtherButtons(bool interactable) {
    // The rifle and upgrade buttons are left out because the guide needs them clicked. Unassigned
    // buttons are skipped.
    for (Button* button : {pistolButton.Get(), startGame.Get(), shotgunButton.Get(), offlineButton.Get()}) {
        if (button) button->interactable = interactable;
    }
}

void WeaponNewGuidelines::OnUplevelGude() {
    SetOtherButtons(false);
    if (rifleButton) {
        rifleButton->interactable = true;
        rifleClick_ = rifleButton->onClick.Connect([this] { ShowUpButtonMask(); });
    }
    stage_ = Stage::Rifle;
    StartCoroutine(ShowUpWeaponMask());
}

void WeaponNewGuidelines::PlaceFinger(const Ref<RectTransform>& on) {
    if (!finger || !on) return;
    // An anchored position is relative to anchors and pivot, so these are copied as well; the
    // offset alone could land the finger elsewhere.
    finger->anchorMin = on->anchorMin;
    finger->anchorMax = on->anchorMax;
    finger->pivot = on->pivot;
    finger->anchoredPosition = on->anchoredPosition;
    finger->gameObject()->SetActive(true);
}

Routine WeaponNewGuidelines::ShowUpWeaponMask() {
    PlaceFinger(riflePosition);
    CircleDiameter(kDiameter);
    co_await NextFrame();
    // Read after the one-frame wait, so the circle uses the button's position as it is then. The
    // mask is enabled last, once centre and diameter are set.
    const Vector2 p = LocalPosition(riflePosition);
    Center({p.x, p.y + 10, 0, 0});
    if (mask) mask->SetEnabled(true);
}

void WeaponNewGuidelines::ShowUpButtonMask() {
    Log::Debug("ShowUpButtonMask");
    CircleDiameter(kDiameter);
    PlaceFinger(upweapon);
    const Vector2 p = LocalPosition(upweapon);
    Center({p.x - 30, p.y + 30, 0, 0});
    if (mask) mask->SetEnabled(true);
    if (upweaponButton) upgradeClick_ = upweaponButton->onClick.Connect([this] { ResetButtonState(); });
    stage_ = Stage::Upgrade;
}

void WeaponNewGuidelines::ResetButtonState() {
    // Set before saving, so that the saved data holds the finished guide and OnEnable does not
    // start it again.
    GameData::playerInfo.guidance.upWeapon = true;
    GameData::SavePlayerData();
    SetOtherButtons(true);
    // Removed inside the upgrade button's own click: a raise calls the
    // listeners it began with, so this is safe.
    upgradeClick_.Disconnect();
    rifleClick_.Disconnect();
    if (mask) mask->SetEnabled(false);
    if (finger) finger->gameObject()->SetActive(false);
    stage_ = Stage::None;
}

const char* WeaponNewGuidelines::Step() const {
    switch (stage_) {
        case Stage::Rifle: return "rifleButton";
        case Stage::Upgrade: return "upgradeButton";
        case Stage::None: break;
    }
    return "";
}

Button* WeaponNewGuidelines::AskedButton() const {
    switch (stage_) {
        case Stage::Rifle: return rifleButton.Get();
        case Stage::Upgrade: return upweaponButton.Get();
        case Stage::None: break;
    }
    return nullptr;
}

}  // namespace zp
