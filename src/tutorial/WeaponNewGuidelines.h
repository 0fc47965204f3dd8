#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/render/Material.h"

namespace zp {

class Button;
class Image;
class RectTransform;

class WeaponNewGuidelines;
using UplevelGuide = Event<WeaponNewGuidelines>;

// The first weapon upgrade, guided on the start screen: once the first
// battle's guide is done, the player holds more than kCoins coins and the
// rifle in the slot can be upgraded, every button but the rifle category is locked and circled with a finger; the
// rifle list opens, the circle moves to the upgrade button, and tapping it
// ends the guide for good.
class WeaponNewGuidelines : public SceneSingleton<WeaponNewGuidelines> {
public:
    static constexpr int kCoins = 400;  // more than this starts the guide

    std::shared_ptr<Material> material;  // the overlay's look: "_Center", "_Slider"
    Ref<Image> mask;                     // the overlay, shown by enabling it
    Ref<RectTransform> finger;
    Ref<Button> startbutton;  // kept in the scene, not used by the guide
    Ref<Button> rifleButton, pistolButton, shotgunButton;
    Ref<Button> startGame;
    Ref<RectTransform> riflePosition;  // where the circle and the finger go for the rifle button
    Ref<RectTransform> upweapon;       // and for the upgrade button
    Ref<Button> offlineButton;
    Ref<Button> upweaponButton;  // the upgrade panel's upgrade button
    UplevelGuide uplevelGuide;

    Vector4 Center() const;
    void Center(Vector4 value);
    float CircleDiameter() const;
    void CircleDiameter(float value);

    void ShowUpWeaponGuide();
    void OnUplevelGude();
    Routine ShowUpWeaponMask();
    void ShowUpButtonMask();
    void ResetButtonState();

    // For the state report: "" when the guide does not show, else
    // "rifleButton" or "upgradeButton", and the button asked for.
    const char* Step() const;
    Button* AskedButton() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceFinger(const Ref<RectTransform>& on);
    void SetOtherButtons(bool interactable);

    enum class Stage { None, Rifle, Upgrade };
    Stage stage_ = Stage::None;
    Connection rifleClick_, upgradeClick_;
};

}  // namespace zp
