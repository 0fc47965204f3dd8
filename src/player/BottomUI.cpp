/*
 * Turns presses of three boost buttons into a change of the player's buff. Each handler passes Use
 * its own saved flag, buff and video placement, and Use either grants the boost at once or asks
 * AdControl for a rewarded video first.
 */
#include "player/BottomUI.h"

#include "data/GameData.h"
#include "data/BattleTally.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "player/PlayerBuff.h"

namespace zp {

void BottomUI::OnEnable() {
    if (infiniteEnergyButton) WhileEnabled(infiniteEnergyButton->onClick.Connect([this] { OnInfiniteEnergy(); }));
    if (gatlinButton) WhileEnabled(gatlinButton->onClick.Connect([this] { OnGatlin(); }));
    if (shieldButton) WhileEnabled(shieldButton->onClick.Connect([this] { OnShield(); }));
}

void BottomUI::Use(bool& firstUseSpent, PlayerBuff& buff, const char* videoPlacement) {
    if (!player) return;
    if (!firstUseSpent) {
        // The flag is set before the save; the other way round, the free use would be back after a
        // restart.
        player->ChangeBuff(buff);
        firstUseSpent = true;
        GameData::SavePlayerData();
        return;
    }
    // The video's answer can come long after this call, so the callback holds a Ref and looks the
    // player up again then.
    Ref<Player> target = player;
    AdControl::Instance().ShowRwAd(
        videoPlacement,
        [target, &buff] {
            // A video answered once the battle is decided starts nothing on
            // its result dialog (a switch drops the answer altogether).
            if (BattleTally::Instance && !BattleTally::Instance->Running()) return;
            if (Player* p = target.Get()) p->ChangeBuff(buff);
        },
        nullptr, nullptr);
}

void BottomUI::OnShield() {
    Log::Debug("OnShield");
    Use(GameData::playerInfo.fristShield, ShieldBuff::Instance, AdData::adIDShield);
}

void BottomUI::OnGatlin() { Use(GameData::playerInfo.fristGatlin, GatlingBuff::Instance, AdData::adIDGateling); }

void BottomUI::OnInfiniteEnergy() {
    Use(GameData::playerInfo.fristEnergy, EnergyBuff::Instance, AdData::adIDInfiniteEnergy);
}

}  // namespace zp
