#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace zp {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

// One weapon button of a weapon list: its picture, lock, marks and
// selection, and the weapon's level, strength and upgrade price.
class WeaponImage : public Component {
public:
    std::int32_t id = 0;  // the weapon
    Ref<Text> text;       // the lock caption
    Ref<Image> background;
    Ref<Image> weaponEffect;  // the frame
    Ref<Image> weaponLock;    // the lock icon
    Ref<Image> weaponImage;   // the weapon picture
    Ref<Image> selectImage;   // the selection highlight
    Ref<Image> tryImage;      // the try mark
    Ref<Image> newImage;      // the new mark
    Ref<GameObject> lockImage;  // the lock overlay
    Sprite select, unselected;  // the two frame pictures
    Ref<Button> button;

    // The weapon's figures: its level, damage, rate of fire and energy as
    // bars (shares of the strongest weapon of the list), the upgrade price.
    Ref<Text> levelText;
    Ref<Slider> attackBar, rateBar, energyBar;
    Ref<Text> priceText;
    Ref<Image> coinIcon;

    // The list's pick handler for this button; one binding however often
    // the lists are refreshed.
    Connection pick;

    void ShowNew();
    void ShowSelect();
    void ShowUnselectd();
    void ShowWeaponLock(int unlockLevel);
    void ShowTryWeapon();
    void ShowNomal();
    // Writes the weapon's figures from the saved table.
    void ShowStats();

    // The lock caption: "过关 {0}" in Chinese, "Pass {0}" otherwise.
    static std::string LockText(int unlockLevel, bool chinese);

protected:
    void OnEnable() override;
};

}  // namespace zp
