#include "player/PlayerBuff.h"

#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"

namespace zp {

NullBuff NullBuff::Instance;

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

}  // namespace zp
