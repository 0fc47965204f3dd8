#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/WeaponType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/render/Material.h"

namespace zp {

class Button;
class GameObject;
class Image;
class MonsterManager;
class NewGuideline;
class RectTransform;

class NewGuidelineManager;
// Hands a weapon (its id and kind) to the player.
using UnlockWeapon = Event<NewGuidelineManager, std::int32_t, WeaponType>;

// The guided first battles on the battle screen: the speech box, the
// dimming mask with its hole over the button to press, handing out the
// handgun and the shotgun, and the prop guide. The wave director runs the
// order of the steps and makes the guide zombies (MonsterManager's
// Guidance); this component shows them.
class NewGuidelineManager : public SceneSingleton<NewGuidelineManager> {
public:
    static constexpr std::int32_t kPistolID = 1014;
    static constexpr std::int32_t kShotgunID = 1001;

    Ref<zp::NewGuideline> newGuideline;  // the speech box
    Ref<GameObject> mask;                // the dimming overlay with its hole
    std::shared_ptr<Material> material;  // the overlay's look: "_Center", "_Slider"
    Ref<Image> background;               // the speech box's background; its button goes on
    Ref<RectTransform> highlightPosition;         // hole while the handgun text shows
    Ref<RectTransform> shotgunHighlightPosition;  // hole while the shotgun text shows
    Ref<RectTransform> pistolPosition;            // the handgun button
    Ref<RectTransform> shotgunPosition;           // the shotgun button
    zp::UnlockWeapon unlockWeapon;
    Event<NewGuidelineManager> showDialog, hideDialog;         // a guide dialog opens / closes
    Event<NewGuidelineManager> pauseAnimator, playAnimatior;   // zombies' animations stop / go on
    Event<NewGuidelineManager> propGuideStart, propGuideOver;
    Ref<MonsterManager> monsterManager;
    Ref<GameObject> guidePlane, finger, guideText;  // the prop guide
    Ref<Button> pistol, shotgun, rifle;             // the battle's weapon buttons
    // The prop guide's finger moves from here to there, again and again.
    Ref<RectTransform> fingerFrom, fingerTo;
    Ref<RectTransform> propPanel;  // the prop panel's centre: where the prop guide's shade leaves light

    // The hole: centre in canvas pixels (x, y), diameter in canvas pixels.
    Vector4 Center() const;
    void Center(Vector4 value);
    float CircleDiameter() const;
    void CircleDiameter(float value);

    // The handgun step.
    void UnlockPistolDialog();
    void ShowPistolGuidanceDialog();
    void ShowPisotolButtonGuideMask();
    // The shotgun step.
    void ShowShotgunGuideDialog();
    void ShowShotgunGuideMask();
    void OnUnlockShotgunGuide();
    void HideDialog();
    // Animations go on, firing and aiming are free, the mask goes.
    void HideMask();
    void OnPropGuideStart();
    void OnPropGuideOver();

    // The prop panel's calls: it raises the prop guide's lists through these.
    void PropGuideStarts();
    void PropGuideEnds();

    // What the player is asked to do now, for the state report: "" when no
    // guide shows, else "pistolDialog", "pistolButton", "shotgunDialog",
    // "shotgunButton" or "prop"; and the button that is asked for (the
    // speech box's, a weapon button's), if any.
    const std::string& Step() const { return step_; }
    Button* AskedButton() const;

    static std::string PistolGuideText(bool chinese);
    static std::string ShotgunGuideText(bool chinese);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Vector4 LocalPosition(const Ref<RectTransform>& rect);
    Button* BackgroundButton() const;
    void SetWeaponButtons(bool interactable);
    // Moves the prop guide's light circle over the prop panel where the layout put it.
    void LightThePropPanel();
    Routine FingerRoutine();

    std::string step_;
    RoutineHandle fingerRoutine_;
};

}  // namespace zp
