/*
 * Shows the lessons laid over a battle: the handgun and shotgun steps and the prop guide. Each
 * weapon lesson opens the speech box, and a press on the box moves the mask's hole to the weapon
 * button, until HideMask ends the step. The prop guide is started and ended through two events
 * instead, and runs a looping finger meanwhile. step_ names the lesson in progress and decides
 * what AskedButton answers and what OnDisable has to undo. Opening a lesson sets GameData::canMove
 * to false, and HideMask, OnPropGuideOver or OnDisable sets it back.
 */
#include "tutorial/NewGuidelineManager.h"

#include "data/GameData.h"
#include "flow/UIManager.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/GuideMask.h"
#include "tutorial/NewGuideline.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

constexpr float kPistolDialogDiameter = 137.0f;
// Also the hole's size while the shotgun text shows, so the shotgun lesson sets the diameter just
// once.
constexpr float kButtonDiameter = 83.0f;
constexpr float kFingerSeconds = 1.2f;  // one sweep of the prop guide's finger

void SetActive(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

// Goes by activeInHierarchy, so an object under an inactive parent counts as hidden, and so does a
// null reference.
bool Shows(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// A dialog over the battle, or no battle at all: the prop guide waits for the next prop.
bool BattleCovered() {
    const UIManager* ui = UIManager::Instance;
    // Without a UIManager nothing counts as covering the battle, so the prop guide may start.
    if (!ui) return false;
    if (!Shows(ui->gameUI)) return true;
    for (const Ref<GameObject>* dialog : {&ui->pauseDialog, &ui->winDialog, &ui->loserDialog, &ui->tryOutDialog,
                                          &ui->unLockGun, &ui->guide}) {
        if (Shows(*dialog)) return true;
    }
    return false;
}

void SendGuideEvent(const char* value) {
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDNewGuidanceCount, value);
}

}  // namespace

std::string NewGuidelineManager::PistolGuideText(bool chinese) {
    return chinese ? "大僵尸最好用高伤枪来打." : "The pistol is best against big zombies.";
}

std::string NewGuidelineManager::ShotgunGuideText(bool chinese) {
    return chinese ? "成群的僵尸最好用散弹枪来打." : "The shotgun is best against groups of zombies.";
}

void NewGuidelineManager::OnEnable() {
    // PropGuideStarts and PropGuideEnds do nothing but raise these events; the work is done by the
    // handlers connected here.
    WhileEnabled(propGuideStart.Connect([this] { OnPropGuideStart(); }));
    WhileEnabled(propGuideOver.Connect([this] { OnPropGuideOver(); }));
}

void NewGuidelineManager::OnDisable() {
    // The battle screen is left (home from the pause dialog): a guide shown
    // half-way must not come back over the next battle. Its flags are saved
    // already, so the step is not repeated.
    if (newGuideline) newGuideline->HideDialog();
    SetActive(mask, false);
    SetActive(finger, false);
    SetActive(guidePlane, false);
    SetActive(guideText, false);
    // Of the lessons here, the prop guide alone disables the weapon buttons and calls
    // PauseAllZombie, so these two are undone for it alone.
    if (step_ == "prop") {
        SetWeaponButtons(true);
        if (monsterManager) monsterManager->PlayAllZombie();
    }
    // Must come before step_ is cleared. With no lesson in progress canMove is left as it is,
    // since something else may be holding it.
    if (!step_.empty()) GameData::canMove = true;
    step_.clear();
    fingerRoutine_ = {};
}

Vector4 NewGuidelineManager::Center() const { return GuideCenter(material); }
void NewGuidelineManager::Center(Vector4 value) { GuideCenter(material, value); }
float NewGuidelineManager::CircleDiameter() const { return GuideDiameter(material); }
void NewGuidelineManager::CircleDiameter(float value) { GuideDiameter(material, value); }

Vector4 NewGuidelineManager::LocalPosition(const Ref<RectTransform>& rect) {
    if (!rect) return {};
    const Vector2 p = rect->ScreenPosition();
    return {p.x, p.y, 0, 0};
}

Button* NewGuidelineManager::BackgroundButton() const {
    return background ? background->gameObject()->GetComponent<Button>() : nullptr;
}

// Null for "prop" as well as for no step, so a null answer does not mean that no lesson shows.
Button* NewGuidelineManager::AskedButton() const {
    if (step_ == "pistolDialog" || step_ == "shotgunDialog") return BackgroundButton();
    if (step_ == "pistolButton") return pistol.Get();
    if (step_ == "shotgunButton") return shotgun.Get();
    return nullptr;
}

void NewGuidelineManager::UnlockPistolDialog() {
    GameData::canMove = false;
    showDialog.Raise();
    pauseAnimator.Raise();
    if (newGuideline) newGuideline->ShowDialog(PistolGuideText(GameData::IsChinese()));
    step_ = "pistolDialog";
    Button* button = BackgroundButton();
    if (button) {
        // Drops every listener on the box's button, including any this class did not add, so a
        // repeated handgun lesson does not stack its handlers.
        button->onClick.RemoveAll();
        button->onClick.Add([this] { HideDialog(); });
    }
    // Handed out and flagged while the box is still open, so getting the handgun does not depend
    // on the player finishing the lesson.
    unlockWeapon.Raise(kPistolID, WeaponType::HighHurt);
    GameData::playerInfo.guidance.pistol = true;
    GameData::SaveData();
    if (button) button->onClick.Add([this] { ShowPisotolButtonGuideMask(); });
}

void NewGuidelineManager::ShowPistolGuidanceDialog() {
    Center(LocalPosition(highlightPosition));
    CircleDiameter(kPistolDialogDiameter);
    SendGuideEvent("UnlockPistol");
    SetActive(mask, true);
}

// Runs on the press of the speech box: the hole shrinks from 137 to 83 and moves to the handgun
// button. canMove stays false until HideMask.
void NewGuidelineManager::ShowPisotolButtonGuideMask() {
    Center(LocalPosition(pistolPosition));
    CircleDiameter(kButtonDiameter);
    SetActive(mask, true);
    step_ = "pistolButton";
}

void NewGuidelineManager::ShowShotgunGuideDialog() {
    GameData::canMove = false;
    pauseAnimator.Raise();
    showDialog.Raise();
    if (newGuideline) newGuideline->ShowDialog(ShotgunGuideText(GameData::IsChinese()));
    step_ = "shotgunDialog";
    // Added beside the listeners already there.
    if (Button* button = BackgroundButton()) {
        button->onClick.Add([this] { HideDialog(); });
        button->onClick.Add([this] { OnUnlockShotgunGuide(); });
    }
}

void NewGuidelineManager::ShowShotgunGuideMask() {
    showDialog.Raise();
    Center(LocalPosition(shotgunHighlightPosition));
    CircleDiameter(kButtonDiameter);
    SetActive(mask, true);
    SendGuideEvent("UnlockShotgun");
    // The shotgun lesson does not rely on the handgun lesson having run. Both weapons can be
    // raised more than once, so listeners must accept a repeat.
    unlockWeapon.Raise(kPistolID, WeaponType::HighHurt);
    // The shotgun goes with the saved flag: a lesson left before the box is
    // pressed is not shown again, and must not take the shotgun with it.
    unlockWeapon.Raise(kShotgunID, WeaponType::MeleeAttackGroup);
    GameData::playerInfo.guidance.shotgun = true;
    GameData::SavePlayerData();
}

void NewGuidelineManager::OnUnlockShotgunGuide() {
    showDialog.Raise();
    // Only the centre moves; the mask and its diameter of 83 are those ShowShotgunGuideMask has
    // set, so that call must come first.
    Center(LocalPosition(shotgunPosition));
    unlockWeapon.Raise(kShotgunID, WeaponType::MeleeAttackGroup);
    step_ = "shotgunButton";
}

// Leaves the mask, canMove and step_ alone, because the lesson goes on at the weapon button after
// the box closes.
void NewGuidelineManager::HideDialog() {
    hideDialog.Raise();
    if (newGuideline) newGuideline->HideDialog();
}

void NewGuidelineManager::HideMask() {
    playAnimatior.Raise();
    hideDialog.Raise();
    GameData::canMove = true;
    SetActive(mask, false);
    // Only the button steps end here; "prop" is cleared by OnPropGuideOver or OnDisable.
    if (step_ == "pistolButton" || step_ == "shotgunButton") step_.clear();
}

void NewGuidelineManager::SetWeaponButtons(bool interactable) {
    for (Button* button : {pistol.Get(), shotgun.Get(), rifle.Get()}) {
        if (button) button->interactable = interactable;
    }
}

void NewGuidelineManager::PropGuideStarts() { propGuideStart.Raise(); }

void NewGuidelineManager::PropGuideEnds() { propGuideOver.Raise(); }

void NewGuidelineManager::OnPropGuideStart() {
    // Once at a time: a second prop landing while the guide shows would
    // start a second pause routine that nothing stops. Over a dialog or off
    // the battle it waits for the next prop.
    if (step_ == "prop" || BattleCovered()) return;
    step_ = "prop";
    SetWeaponButtons(false);
    SetActive(finger, true);
    SetActive(guidePlane, true);
    LightThePropPanel();
    GameData::canMove = false;
    SetActive(guideText, true);
    if (monsterManager) monsterManager->PauseAllZombie();
    // The routine never ends by itself once it is moving, so the handle is kept for
    // OnPropGuideOver to stop it.
    fingerRoutine_ = StartCoroutine(FingerRoutine());
}

void NewGuidelineManager::OnPropGuideOver() {
    SetWeaponButtons(true);
    SetActive(guidePlane, false);
    GameData::canMove = true;
    SetActive(finger, false);
    SetActive(guideText, false);
    if (monsterManager) monsterManager->PlayAllZombie();
    StopCoroutine(fingerRoutine_);
    fingerRoutine_ = {};
    if (step_ == "prop") step_.clear();
    // This flag is saved when the lesson ends, whereas the handgun's is saved as its box opens.
    GameData::playerInfo.guidance.releaseSkill = true;
    GameData::SavePlayerData();
}

void NewGuidelineManager::LightThePropPanel() {
    auto* shade = guidePlane ? guidePlane->GetComponent<Image>() : nullptr;
    if (!shade || !shade->material || !propPanel) return;
    const Vector2 centre = propPanel->ScreenPosition();
    // Writes the centre only; the size of the light stays as the material has it.
    shade->material->SetVector("_Center", Vector4{centre.x, centre.y, 0, 0});
}

Routine NewGuidelineManager::FingerRoutine() {
    auto* hand = finger ? finger->GetComponent<RectTransform>() : nullptr;
    // With a missing piece the finger just stays still; the rest of the prop guide still shows.
    if (!hand || !fingerFrom || !fingerTo) co_return;
    float t = 0;
    while (true) {
        // Read anew each frame, so the finger follows if the layout moves either end. At t = 0.3
        // the fraction is 0.3 / 1.2 = 0.25, a quarter of the way.
        const Vector2 from = fingerFrom->ScreenPosition(), to = fingerTo->ScreenPosition();
        hand->SetScreenPosition(from + (to - from) * (t / kFingerSeconds));
        co_await NextFrame();
        // Unscaled time keeps the finger moving at the same pace whatever the game's time scale.
        t += scene().time().unscaledDeltaTime;
        // Restarting before the next draw keeps the fraction at 1 or below, so the finger never
        // overshoots its end.
        if (t > kFingerSeconds) t = 0;
    }
}

}  // namespace zp
