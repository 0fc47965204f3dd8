/*
 * Each button overrides the one step that differs, the PropManager call that drops its effect at
 * the given point; the black hole and freeze buttons play their sound first.
 */
#include "props/PropButtons.h"

#include "presentation/SoundManager.h"
#include "props/PropManager.h"

namespace zp {

void BlackHoleUI::CreatPropBullte(Vector3 vector3) {
    SoundManager::Instance->PlayHole();
    // The raised y does not survive: CreateBlackBullet replaces it with kBlackHoleHeight, so only
    // x and z count.
    PropManager::Instance->CreateBlackBullet(vector3 + Vector3(0, 1, 0));
}

void FrozenUI::CreatPropBullte(Vector3 vector3) {
    SoundManager::Instance->PlayFrozen();
    PropManager::Instance->CreateFrozenEffect(vector3);
}

void MarshUI::CreatPropBullte(Vector3 vector3) { PropManager::Instance->CreateMarshEffect(vector3); }

void MolotovUI::CreatPropBullte(Vector3 vector3) { PropManager::Instance->CreateMolotovEffect(vector3); }

void PowerGrid::CreatPropBullte(Vector3 vector3) { PropManager::Instance->CreatePowerGridEffect(vector3); }

}  // namespace zp
