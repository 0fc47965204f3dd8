#pragma once

namespace zp {

class GameObject;
class MonsterManager;
class OffAction;
class UIButtons;
class UIManager;
class WeaponSelect;

// The weapon screen on the start panel: the weapon lists by kind with each
// weapon's picture, level, strength bars, price, lock and marks; the
// upgrade panel with its video offer; the pictures and tags on the three
// category buttons. `root` is the screen's object on the start panel (which
// holds the category buttons' bar). Returns the screen's controller.
WeaponSelect* BuildWeaponScreen(GameObject* root, UIButtons& categories);

// The two weapon offers after a battle, as dialogs of the hub; the UI hub
// and the result dialogs are wired to them.
void BuildWeaponOffers(GameObject* hub, UIManager& ui, MonsterManager& monsterManager);

// The offline-reward button with its ring, and its collect dialog (built
// last on the start panel, so that it covers the screen's buttons).
OffAction* BuildOfflineReward(GameObject* startPanel);
void BuildOfflineDialog(GameObject* startPanel, OffAction& action);

}  // namespace zp
