#pragma once

namespace zp {

class GameObject;
class MonsterManager;
class Player;
class UIManager;
struct Template;

// The battle screen's HUD on the battle panel: level and hit-point hearts,
// the hard-level badge, the kill streak, the weapon slots with ammunition
// and energy, the fire-mode switch, the crosshairs, the boost buttons with
// their prices and countdowns, and the screen-edge effects (hurt, shield,
// infinite energy). Wires them to the hub and the player.
void BuildBattleHud(GameObject* gamePanel, UIManager& ui, Player& player, MonsterManager& monsterManager);

// The not-enough-power hint that rises from the middle of the screen (pooled).
Template NotEnoughPowerTemplate();

}  // namespace zp
