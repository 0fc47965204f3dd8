/*
 * Builds the "guide" object of the state report from the tutorial's live objects. It begins with
 * null or empty entries, then the battle guide, the upgrade guide and the start button's circle
 * each write over them if they show. When several show at once, the name, step and button of the
 * last in that order stand. The saved flags are added whatever is on the screen.
 */
#include "app/GuideStateReport.h"

#include <cmath>
#include <string>

#include "app/HeldLookup.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/NewGuideline.h"
#include "tutorial/NewGuidelineManager.h"
#include "tutorial/NewGuidelinesCircleAnimation.h"
#include "tutorial/WeaponNewGuidelines.h"

namespace zp {
namespace {

// A button as the driver's click names it: its parent's name and its own.
OrderedJson ClickPath(const Button* button) {
    if (!button) return nullptr;
    const GameObject* object = button->gameObject();
    const GameObject* parent = object->parent();
    // An object without a parent stands as its own owner: a lone button named play gives
    // "play/play".
    return (parent ? parent->name : object->name) + "/" + object->name;
}

OrderedJson Hole(Vector4 centre, float diameter) {
    // Only x and y of the vector count. Halves round away from zero, so 412.5 becomes 413.
    return {{"center", OrderedJson::array({std::round(centre.x), std::round(centre.y)})},
            {"diameter", std::round(diameter)}};
}

}  // namespace

void AddGuideState(Scene& scene, OrderedJson& state) {
    OrderedJson guide = {{"shown", nullptr}, {"step", ""}, {"button", nullptr}, {"hole", nullptr}};
    NewGuidelineManager* battle = NewGuidelineManager::Instance;
    // An active manager with an empty step is between guides and is reported as showing none.
    if (battle && battle->IsActiveAndEnabled() && !battle->Step().empty()) {
        guide["shown"] = "battle";
        guide["step"] = battle->Step();
        guide["button"] = ClickPath(battle->AskedButton());
        // The step and button are reported even while the mask is hidden; the hole then stays as
        // it was set above, null.
        if (battle->mask && battle->mask->activeInHierarchy()) {
            guide["hole"] = Hole(battle->Center(), battle->CircleDiameter());
        }
        const NewGuideline* box = battle->newGuideline.Get();
        // "text" has no null entry to start with: the key is there only when the battle guide's
        // dialog is open, so a reader must test for it.
        if (box && box->dialog && box->dialog->activeInHierarchy() && box->text) guide["text"] = box->text->text;
    }
    WeaponNewGuidelines* upgrade = WeaponNewGuidelines::Instance;
    // Step is a C string here, so emptiness is tested on its first character; it must not be null.
    if (upgrade && upgrade->IsActiveAndEnabled() && *upgrade->Step() != '\0') {
        guide["shown"] = "upgrade";
        guide["step"] = upgrade->Step();
        guide["button"] = ClickPath(upgrade->AskedButton());
        if (upgrade->mask && upgrade->mask->IsActiveAndEnabled()) {
            guide["hole"] = Hole(upgrade->Center(), upgrade->CircleDiameter());
        }
    }
    const auto* circle = FindHeld<NewGuidelinesCircleAnimation>(scene);
    if (circle && circle->Shows()) {
        guide["shown"] = "start";
        guide["step"] = "startButton";
        guide["button"] = ClickPath(circle->startGame.Get());
        guide["hole"] = Hole(circle->Center(), circle->CircleDiameter());
    }
    const Guidance& done = GameData::playerInfo.guidance;
    guide["flags"] = {{"startGame", done.startGame}, {"pistol", done.pistol},       {"shotgun", done.shotgun},
                      {"releaseSkill", done.releaseSkill}, {"upWeapon", done.upWeapon}};
    // Replaces any "guide" already in the report, and comes last because guide is moved from.
    state["guide"] = std::move(guide);
}

}  // namespace zp
