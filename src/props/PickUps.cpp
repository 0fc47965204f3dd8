#include "props/PickUps.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "props/PropManager.h"
#include "props/PropTooltip.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

// The prop flies to the panel from where the pick-up lay, which goes back to the pool.
void Collect(Prop& pickUp, void (PropTooltip::*add)()) {
    PropManager::Instance->FlyToPanel(pickUp.gameObject()->position(), add);
    ObjectPoolManager::Instance->RecycleZombie(pickUp.gameObject());
}

}  // namespace

void BlackHole::PropEffect() {
    Log::Debug("StartMove : AddBlackHoleUI");
    Collect(*this, &PropTooltip::AddBlackHoleUI);
}

void FrozenProp::PropEffect() { Collect(*this, &PropTooltip::AddFrozenUI); }

void MarshProp::PropEffect() { Collect(*this, &PropTooltip::AddFrozenUI); }

}  // namespace zp
