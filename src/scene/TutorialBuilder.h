#pragma once

namespace zp {

class GameObject;
class MonsterManager;
class Player;
class UIButtons;
class UIManager;
class WeaponSelect;

// The guided first battles over the battle panel: the speech box, the
// dimming mask with its hole, the prop guide's plane, finger and text.
// Built after the HUD, whose weapon buttons it circles.
void BuildBattleGuide(GameObject* gamePanel, UIManager& ui, Player& player, MonsterManager& monsterManager);

// The start screen's two guides: the start button's breathing circle and
// the first weapon upgrade. Built last on the start panel, over all of it.
void BuildStartGuides(GameObject* startPanel, UIButtons& buttons, WeaponSelect& screen);

}  // namespace zp
