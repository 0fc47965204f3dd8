#pragma once

#include <cstdint>
#include <functional>

#include "flow/Dialog.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class DynamicGetImage;
class GameObject;
class MonsterManager;
class Text;

// What the two weapon offers after a battle share: a weapon shown at its
// try-out level for a video; declining runs the caller's action (its
// interstitial) and goes to the start screen.
class WeaponOfferDialog : public Dialog {
public:
    std::int32_t id = 0;  // the weapon offered
    Ref<zp::MonsterManager> monsterManager;
    Ref<GameObject> effect;
    Ref<DynamicGetImage> dynamic;  // the large picture
    Ref<Button> tryButton;         // watch the video
    Ref<Button> closeButton;       // decline
    std::function<void()> action;  // run when the player declines
    Ref<Text> energy, attack, weaponName;

    void Show(int id, std::function<void()> action);
    // Asks for the rewarded video "gun_video"; only its completion counts.
    void LookGunVideo();
    virtual void OnVideoSucced() = 0;
    void OnColseButton();

protected:
    void EnableStep() override;
    void DisableStep() override;
    // "TryOutDialog" or "UnlockGun", the analytics value of the video.
    virtual const char* VideoEventName() const = 0;
    // The try-out lifts the freeze for its own animation; the unlock keeps it.
    virtual void AfterDialogStep() {}
};

}  // namespace zp
