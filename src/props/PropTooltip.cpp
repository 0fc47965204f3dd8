/*
 * Counts props on the panel by raising the number of the matching button, which shows or hides
 * itself as its number changes. The Add methods are also the arrival callbacks of the collect
 * flights. Reset and cancelling go over Buttons(), so a new button must be added there too.
 */
#include "props/PropTooltip.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "props/CylindricalPile.h"
#include "props/PropButtons.h"
#include "tutorial/NewGuidelineManager.h"

namespace zp {
namespace {

// Reads the count back from the button's text and writes it plus one; an empty slot is ignored.
void AddOne(PropUI* button) {
    if (button) button->Number(button->Number() + 1);
}

// The first black hole, freeze, swamp or barrel on the panel shows how to use it.
void AskForPropGuide() {
    // Asks again at each such pick-up until releaseSkill is set, so the guide manager may be
    // called more than once.
    if (!GameData::playerInfo.guidance.releaseSkill && NewGuidelineManager::Instance) {
        NewGuidelineManager::Instance->PropGuideStarts();
    }
}

}  // namespace

void PropTooltip::AddBlackHoleUI() {
    Log::Debug("AddBlackHoleUI");
    AddOne(blackHoleUI.Get());
    AskForPropGuide();
}

void PropTooltip::AddFrozenUI() {
    Log::Debug("AddFrozenUI");
    AddOne(frozenUI.Get());
    AskForPropGuide();
}

void PropTooltip::AddMarshUI() {
    AddOne(marshUI.Get());
    Log::Debug("{0}", GameData::playerInfo.guidance.releaseSkill ? "False" : "True");
    AskForPropGuide();
}

void PropTooltip::AddMolotovUI() {
    AddOne(molotovUI.Get());
    AskForPropGuide();
}

// The power grid and the fence are counted without asking for the guide.
void PropTooltip::AddpowerGridUI() { AddOne(powerGridUI.Get()); }

void PropTooltip::AddCylindricalPileUI() { AddOne(cylindricalPileUI.Get()); }

std::array<PropUI*, 6> PropTooltip::Buttons() const {
    return {blackHoleUI.Get(), frozenUI.Get(), marshUI.Get(), molotovUI.Get(), powerGridUI.Get(), cylindricalPileUI.Get()};
}

void PropTooltip::PropTooltipReset() {
    for (PropUI* button : Buttons()) {
        // Setting 0 also hides the button, which ends a drag on it through its OnDisable.
        if (button) button->Number(0);
    }
}

void PropTooltip::CancelDrags() {
    for (PropUI* button : Buttons()) {
        if (button) button->CancelDrag();
    }
}

void PropTooltip::Show() { gameObject()->SetActive(true); }

void PropTooltip::Hide() { gameObject()->SetActive(false); }

}  // namespace zp
