/*
 * Implements the boosts as stateless strategies that act on the Player passed in. Entering a boost
 * disables the boost buttons, applies its effect and, for shield and energy, starts the countdown
 * here; leaving one undoes the effect and stops the player's coroutines. NullBuff's entry restores
 * the idle UI. The slot saved by GatlingBuff is the one value kept between enter and exit.
 */
#include "player/PlayerBuff.h"

#include "flow/UIManager.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "player/UIShootMode.h"
#include "player/Weapon.h"
#include "player/WeaponBuff.h"
#include "presentation/SoundManager.h"

namespace zp {

NullBuff NullBuff::Instance;
ShieldBuff ShieldBuff::Instance;
EnergyBuff EnergyBuff::Instance;
GatlingBuff GatlingBuff::Instance;
int GatlingBuff::previousIndex = 0;

namespace {

void GiveSlotWeapons(Player& player, WeaponBuff& buff) {
    for (const Ref<Weapon>& weapon : player.weapons) {
        if (weapon) weapon->weaponBuff = &buff;
    }
}

void Mode(Player& player, ShootMode mode) {
    if (player.uiShootMode) player.uiShootMode->ShootMode(mode);
}

}  // namespace

// With 3 hit points and a value of 1 the player is left with 2. The early return also keeps a
// finished player from raising gameOver again through the HP setter.
void PlayerBuff::SubHP(Player& player, int value, HurtType hurtType) {
    // Hurts after the end are ignored.
    if (player.HP() <= 0) return;
    SoundManager::Instance->PlayPlayerHurt();
    if (player.subHP) player.subHP->Play();
    if (hurtType == HurtType::WeaponHurt) {
        for (const Ref<ParticleSystem>& effect : {player.boxEffect, player.clawEffect, player.hurtEffect}) {
            if (effect) effect->Play();
        }
    } else {
        player.PlayPropHurt();
    }
    player.HP(player.HP() - value);
}

void PlayerBuff::EnterBuff(Player&) {}

void PlayerBuff::ExitBuff(Player&) {}

void NullBuff::EnterBuff(Player& player) { player.NullBuffUIMode(); }

// The shield boost takes every hurt: nothing reaches the player.
void ShieldBuff::SubHP(Player&, int, HurtType) {}

void ShieldBuff::EnterBuff(Player& player) {
    Log::Debug("EnterBuff");
    UIManager::Instance->ButtonDisable();
    player.ShowInvincibleEffect();
    player.StartCoroutine(player.StartinvincibleBuff());
}

void ShieldBuff::ExitBuff(Player& player) {
    player.HideInvincibleEffect();
    // Stops every coroutine on the player, not just this countdown, so anything else run there
    // ends too.
    player.StopAllCoroutines();
}

void EnergyBuff::EnterBuff(Player& player) {
    player.ShowInfiniteEnergy();
    UIManager::Instance->ButtonDisable();
    GiveSlotWeapons(player, WeaponEnergyBuff::Instance);
    player.StartCoroutine(player.StartInfiniteEnergyBuff());
}

void EnergyBuff::ExitBuff(Player& player) {
    player.HideInfiniteEnrtgy();
    // The weapons keep their buff pointer, so without this reset they would go on firing under the
    // energy buff.
    GiveSlotWeapons(player, WeaponNullBuff::Instance);
    player.StopAllCoroutines();
}

void GatlingBuff::EnterBuff(Player& player) {
    UIManager::Instance->ButtonDisable();
    player.ShowGatlingEffect();
    // Must be read before Select changes it: from slot 1 this stores 1, then slot 3 is selected,
    // and ExitBuff selects 1 again.
    previousIndex = player.Select();
    // Selecting the rotary gun resets the mode to single shot; the boost's
    // own mode comes after.
    player.Select(Player::kRotarySlot);
    Mode(player, ShootMode::RepeaterShot);
    player.StartGatling();
}

void GatlingBuff::ExitBuff(Player& player) {
    player.HideGatlingEffect();
    Mode(player, ShootMode::SingleShot);
    // The slot held before sets the mode that suits its weapon.
    player.Select(previousIndex);
    player.StopAllCoroutines();
}

}  // namespace zp
